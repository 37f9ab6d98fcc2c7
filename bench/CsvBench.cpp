// SPDX-License-Identifier: GPL-3.0-or-later
// The spreadsheet import on the worst CSV files of the largest size it takes
// (16 MiB). Peak memory is that of grodomat-csv itself, started as a user
// starts it, against 3 × the file size + 32 MiB; time is the import's reading
// and checking in-process, against reading the same file line by line. Each
// "ratio" is the figure divided by its limit: 1 or less meets the goal.
#include "Figures.h"

#include "CityCsv.h"
#include "PlatformFile.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace grodomat;

namespace {

constexpr std::size_t FileBytes = 16 * 1024 * 1024;
constexpr double MiB = 1024.0 * 1024.0;
constexpr double MemoryGoalMiB = 3 * FileBytes / MiB + 32;
constexpr double TimeGoal = 2.0;

std::string headerRow()
{
    std::string row;
    for (const auto caption : cityCsvHeader())
        row += (row.empty() ? "" : ";") + std::string(caption);
    return row + "\r\n";
}

// A row as long as a city's row can be, every cell of it wrong.
std::string longestWrongRow()
{
    std::string row;
    for (int column = 1; column <= CityCsvColumnCount; ++column)
        row += (column > 1 ? ";" : "") + std::string(3 * NameLength + 2, 'x');
    return row + "\n";
}

struct WorstFile
{
    const char *name;
    std::string start; // written once
    std::string unit;  // then repeated up to FileBytes
};

std::vector<WorstFile> worstFiles()
{
    return {
        {"HeaderAndBlankLines", headerRow(), "\n"},
        {"Semicolons", "", ";"},
        {"BlankSpreadsheetRows", headerRow(), std::string(CityCsvColumnCount - 1, ';') + "\r\n"},
        {"QuotedBlankRows", headerRow(), "\"\"" + std::string(CityCsvColumnCount - 1, ';') + "\n"},
        {"ThousandWrongLongestRowsThenBlankLines",
         [] {
             std::string text = headerRow();
             for (int n = 0; n < MaxCities; ++n)
                 text += longestWrongRow();
             return text;
         }(),
         "\n"},
    };
}

// Written in pieces, so that this process stays small for the memory figure.
void writeWorstFile(const std::filesystem::path &path, const WorstFile &file)
{
    std::ofstream out(path, std::ios::binary);
    out << file.start;
    std::string piece;
    while (piece.size() < 64 * 1024)
        piece += file.unit;
    std::size_t written = file.start.size();
    while (written + piece.size() <= FileBytes) {
        out << piece;
        written += piece.size();
    }
    while (written + file.unit.size() <= FileBytes) {
        out << file.unit;
        written += file.unit.size();
    }
    out << std::string(FileBytes - written, '\n');
}

double ownResidentMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// Peak resident memory of grodomat-csv importing the file. A forked child
// starts out as large as this process, so that is reported beside it.
double programPeakMiB(const std::filesystem::path &csv, const std::filesystem::path &cityFile)
{
    const pid_t child = fork();
    if (child == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execl(GRODOMAT_CSV_PROGRAM, GRODOMAT_CSV_PROGRAM, "import", csv.c_str(), cityFile.c_str(),
              static_cast<char *>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) > 1)
        throw std::runtime_error("grodomat-csv did not run");
    return double(usage.ru_maxrss) / 1024.0;
}

std::size_t readLineByLine(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::size_t lines = 0;
    for (std::string line; std::getline(in, line);)
        ++lines;
    return lines;
}

// What the tool does before it writes anything: read the file and check it.
std::size_t readAndCheck(const std::filesystem::path &path)
{
    const auto text = platform::readFile(path, FileBytes + 1);
    const auto imported = parseCityCsv(text);
    return imported.records.size() + std::size_t(imported.errors.count);
}

void importAgainstLineReading(benchmark::State &state, const std::filesystem::path &csv,
                              double peakMiB, double benchMiB)
{
    figures::Clock::duration importTime{}, lineTime{};
    for (auto _ : state) {
        const auto t0 = figures::Clock::now();
        benchmark::DoNotOptimize(readAndCheck(csv));
        const auto t1 = figures::Clock::now();
        benchmark::DoNotOptimize(readLineByLine(csv));
        const auto t2 = figures::Clock::now();
        importTime += t1 - t0;
        lineTime += t2 - t1;
    }
    const double iterations = double(state.iterations());
    const double ratio = double(importTime.count()) / double(lineTime.count());
    state.counters["import_ms"] = figures::milliseconds(importTime) / iterations;
    state.counters["lines_ms"] = figures::milliseconds(lineTime) / iterations;
    state.counters["vs_lines"] = ratio;
    state.counters["ratio"] = ratio / TimeGoal;
    state.counters["peak_MiB"] = peakMiB;
    state.counters["memory_ratio"] = peakMiB / MemoryGoalMiB;
    state.counters["bench_MiB"] = benchMiB;
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    const auto folder =
        std::filesystem::temp_directory_path() / ("grodomat-csv-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const auto cityFile = folder / "miasta.gd";

    // Memory first, while this process holds none of the files.
    std::map<std::string, std::pair<double, double>> peaks;
    const auto files = worstFiles();
    for (const auto &file : files) {
        const auto path = folder / (std::string(file.name) + ".csv");
        writeWorstFile(path, file);
        peaks[file.name] = {programPeakMiB(path, cityFile), ownResidentMiB()};
    }
    for (const auto &file : files) {
        const auto path = folder / (std::string(file.name) + ".csv");
        const auto [peak, own] = peaks[file.name];
        benchmark::RegisterBenchmark((std::string("Import16MiB/") + file.name).c_str(),
                                     [path, peak, own](benchmark::State &state) {
                                         importAgainstLineReading(state, path, peak, own);
                                     })
            ->Unit(benchmark::kMillisecond)
            ->MinTime(2.0);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(folder);
    return 0;
}
