// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QListView>

#include <map>
#include <vector>

class QStandardItem;
class QStandardItemModel;

// The towns shown on the map as a list to tick, in alphabetical order: the
// keyboard's and a screen reader's way of marking them. Once checked, each
// town's verdict is written beside its name and the ticks stay as they were.
class TownChecklist : public QListView
{
    Q_OBJECT

public:
    struct Town
    {
        int city = 0; // its number in the list
        QString name;
    };

    explicit TownChecklist(QWidget *parent);

    // All unticked and tickable, in alphabetical order.
    void showTowns(std::vector<Town> towns);
    void setTicked(int city, bool ticked);
    bool isTicked(int city) const;
    // The numbers of the ticked towns, in the list's order.
    std::vector<int> ticked() const;
    // What the check found of each town named, written after its name.
    void showVerdicts(const std::map<int, QString> &notes);
    // The row of the town, -1 for none.
    int rowOf(int city) const;
    QStandardItemModel *towns() const { return model; }

Q_SIGNALS:
    void tickChanged(int city, bool ticked);

private:
    QStandardItem *itemOf(int city) const;
    bool holdsTowns(const std::vector<Town> &towns) const;
    void untickAll();

    QStandardItemModel *model;
    // The towns shown, in the order given.
    std::vector<Town> shownTowns;
    // The verdicts change the items, never their ticks.
    bool writingVerdicts = false;
};
