// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowBench.h"

#include "CityFile.h"
#include "ManyAnswers.h"
#include "ThousandCities.h"

#include <QImage>
#include <QWidget>

// Writes the list and record files a benchmark opens, and renders widgets into memory.
std::filesystem::path pathIn(const QTemporaryDir &folder, const char *name)
{
    return std::filesystem::path(folder.filePath(QString::fromLatin1(name)).toStdString());
}

void paint(QWidget *widget)
{
    const qreal ratio = widget->devicePixelRatioF();
    QImage image(widget->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    // At ratio 2 a 100 by 50 widget gets 200 by 100 pixels; without this it would fill only a
    // quarter.
    image.setDevicePixelRatio(ratio);
    widget->render(&image);
}

// The struct declares folder before both paths, so it exists when they are built from it.
LongRecord::LongRecord(int answers)
    : list(pathIn(folder, "tysiac-miast.gd")), record(pathIn(folder, "postepy.txt"))
{
    grodomat::SaveCityFile(thousandCities(), list);
    writeManyAnswers(record, answers);
}
