// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTemporaryDir>

#include <filesystem>

class QWidget;

// The name in the folder, as the file functions take it.
std::filesystem::path pathIn(const QTemporaryDir &folder, const char *name);

// Paints the widget as into its window's backing store: an image of its size
// in device pixels.
void paint(QWidget *widget);

// A list of a thousand cities and a learning record of many answers about
// them, in a temporary folder of their own.
struct LongRecord
{
    explicit LongRecord(int answers);

    QTemporaryDir folder;
    std::filesystem::path list;
    std::filesystem::path record;
};
