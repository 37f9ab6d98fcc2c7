// SPDX-License-Identifier: GPL-3.0-or-later
#include "TownChecklist.h"

#include "PolishAlphabet.h"

#include <QStandardItemModel>

#include <algorithm>

namespace {

// Keeps a checkable list in step with a set of towns, each item carrying its city number and plain
// name in two roles of its own. showTowns fills the list or resets it, ticks then travel from the
// model's itemChanged to tickChanged, and showVerdicts locks the items and appends the notes. The
// next showTowns must come before further verdicts, because a note is added to whatever text the
// item holds. Lookups by city number scan the rows.
constexpr int CityRole = Qt::UserRole + 1;
constexpr int NameRole = Qt::UserRole + 2; // without the verdict written after it

} // namespace

TownChecklist::TownChecklist(QWidget *parent)
    : QListView(parent), model(new QStandardItemModel(this))
{
    setObjectName("ExerciseTownList");
    setAccessibleName(tr("Miasta na mapie"));
    setModel(model);
    setUniformItemSizes(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(model, &QStandardItemModel::itemChanged, this, [this](QStandardItem *item) {
        // Ticks set by setTicked pass through here as well as the user's, so both emit
        // tickChanged.
        if (!writingVerdicts)
            Q_EMIT tickChanged(item->data(CityRole).toInt(), item->checkState() == Qt::Checked);
    });
}

void TownChecklist::showTowns(std::vector<Town> towns)
{
    // The same towns asked again, as they mostly are: ticks taken back, no sorting.
    if (holdsTowns(towns)) {
        untickAll();
        return;
    }
    // Kept before sorting, since holdsTowns compares the next call's towns in the order they are
    // given.
    shownTowns = towns;
    std::stable_sort(towns.begin(), towns.end(), [](const Town &a, const Town &b) {
        return grodomat::alphabeticallyBefore(a.name.toStdString(), b.name.toStdString());
    });
    const QSignalBlocker quiet(model);
    model->clear();
    for (const Town &town : towns) {
        auto *item = new QStandardItem(town.name);
        item->setData(town.city, CityRole);
        item->setData(town.name, NameRole);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        model->appendRow(item);
    }
    // The view was told nothing while the signals were blocked.
    reset();
    // The reset drops the current index, so the first row is made current again.
    if (model->rowCount() > 0)
        setCurrentIndex(model->index(0, 0));
}

bool TownChecklist::holdsTowns(const std::vector<Town> &towns) const
{
    // An empty list never counts as held, so showTowns then goes on to clear the model.
    return !towns.empty() && towns.size() == shownTowns.size() &&
           std::equal(
               towns.begin(), towns.end(), shownTowns.begin(),
               [](const Town &a, const Town &b) { return a.city == b.city && a.name == b.name; });
}

// The same towns asked again: each item as it was made, told to the view at once.
void TownChecklist::untickAll()
{
    {
        // Without the blocker each tick taken back would emit tickChanged.
        const QSignalBlocker quiet(model);
        for (int row = 0; row < model->rowCount(); ++row) {
            QStandardItem *item = model->item(row);
            // Drops the note showVerdicts appended: "A — note" becomes "A" again.
            item->setText(item->data(NameRole).toString());
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
    }
    viewport()->update();
}

QStandardItem *TownChecklist::itemOf(int city) const
{
    const int row = rowOf(city);
    return row < 0 ? nullptr : model->item(row);
}

// Rows follow the alphabet, not the city numbers, hence the search; with a repeated number the
// first row wins.
int TownChecklist::rowOf(int city) const
{
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->item(row)->data(CityRole).toInt() == city)
            return row;
    }
    return -1;
}

void TownChecklist::setTicked(int city, bool ticked)
{
    if (QStandardItem *item = itemOf(city))
        item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

bool TownChecklist::isTicked(int city) const
{
    const QStandardItem *item = itemOf(city);
    return item && item->checkState() == Qt::Checked;
}

std::vector<int> TownChecklist::ticked() const
{
    std::vector<int> cities;
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->item(row)->checkState() == Qt::Checked)
            cities.push_back(model->item(row)->data(CityRole).toInt());
    }
    // Rows are read alphabetically, so towns 7, 2, 5 come out as 2, 5, 7.
    std::sort(cities.begin(), cities.end());
    return cities;
}

void TownChecklist::showVerdicts(const std::map<int, QString> &notes)
{
    // New flags and texts raise itemChanged too; this stops them from being passed on as ticks.
    writingVerdicts = true;
    for (int row = 0; row < model->rowCount(); ++row) {
        QStandardItem *item = model->item(row);
        // Without ItemIsUserCheckable the user can no longer change a tick, while the check state
        // itself stays.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        const auto note = notes.find(item->data(CityRole).toInt());
        if (note != notes.end())
            item->setText(item->text() + QStringLiteral(" — ") + note->second);
    }
    writingVerdicts = false;
}
