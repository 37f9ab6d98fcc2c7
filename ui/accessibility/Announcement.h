// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include <chrono>

// One thing told to screen readers: a widget they read as a notification named
// with the text, and speak as it appears. A fresh one is made for each text, as
// Orca repeats the old text of a notification renamed and shown again. It draws
// nothing, takes no room and no focus, and removes itself once a screen reader
// has had time to read it.
class Announcement : public QWidget
{
    Q_OBJECT

public:
    // How long it stays for a screen reader to read, even one that lags behind.
    static constexpr std::chrono::milliseconds Lifetime{10'000};

    Announcement(const QString &text, QWidget *parent);
};
