// SPDX-License-Identifier: GPL-3.0-or-later
// The baseline for the start-up benchmark: a Qt program that does nothing but
// show a window of the program's size holding a given number of widgets. The
// widgets are of the kinds the program's window has most of (check boxes,
// labels, buttons, line edits), laid out in a grid so that each one is painted.
//
// Usage: bare_window WIDGET_COUNT
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr QSize WindowSize(601, 437);

QWidget *createWidget(int index, QWidget *parent)
{
    const QString text = QString::number(index);
    switch (index % 4) {
    case 0:
        return new QCheckBox(text, parent);
    case 1:
        return new QLabel(text, parent);
    case 2:
        return new QPushButton(text, parent);
    default:
        return new QLineEdit(text, parent);
    }
}

void fillWithWidgets(QWidget &window, int count)
{
    const int columns = int(std::ceil(std::sqrt(double(count))));
    const int rows = (count + columns - 1) / std::max(columns, 1);
    const QSize cell(WindowSize.width() / std::max(columns, 1),
                     WindowSize.height() / std::max(rows, 1));
    for (int i = 0; i < count; ++i) {
        QWidget *widget = createWidget(i, &window);
        widget->setGeometry(
            QRect(QPoint(i % columns * cell.width(), i / columns * cell.height()), cell));
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const int count = argc == 2 ? std::atoi(argv[1]) : -1;
    if (count < 0) {
        std::fprintf(stderr, "usage: bare_window WIDGET_COUNT\n");
        return 2;
    }

    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.setFixedSize(WindowSize);
    fillWithWidgets(window, count);
    // None of the widgets above may bring inner widgets of its own: the count is the point.
    if (window.findChildren<QWidget *>().size() != count) {
        std::fprintf(stderr, "bare_window: built %lld widgets, not %d\n",
                     static_cast<long long>(window.findChildren<QWidget *>().size()), count);
        return 1;
    }
    window.show();
    return application.exec();
}
