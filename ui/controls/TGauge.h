// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

// A horizontal bar from 0 to 100 on a white ground with a thin border, with its
// value printed as a percentage in the centre, inverted where the bar covers it.
class TGauge : public QWidget
{
    Q_OBJECT

public:
    static constexpr int Minimum = 0;
    static constexpr int Maximum = 100;

    explicit TGauge(QWidget *parent);

    int Progress() const { return progress; }
    void setProgress(int value);

    // The text printed in the centre, such as "38%".
    QString text() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int progress = 0;
};
