// SPDX-License-Identifier: GPL-3.0-or-later
#include "MapScene.h"

#include "MapData.h"
#include "MapSubject.h"

#include <QCoreApplication>

namespace {

// Turns a subject and the map's data into what is to be drawn and told: fills, texts and the
// town's point. The fills run parallel to the outlines, so one index serves both. A subject of
// kind Nothing leaves them all None and the texts unset.
QString tr(const char *text)
{
    return QCoreApplication::translate("MapScene", text);
}

void fill(MapScene &scene, const MapData &data, const QString &voivodeship, MapScene::Fill kind)
{
    const int index = data.outlines().indexOf(voivodeship.toStdString());
    // A name with no outline has a negative index and colours nothing.
    if (index >= 0)
        scene.fills[std::size_t(index)] = kind;
}

} // namespace

MapScene MapScene::of(const MapData &data, const MapSubject &subject)
{
    MapScene scene;
    scene.fills.assign(data.outlines().voivodeships().size(), Fill::None);
    if (subject.kind == MapSubject::Kind::Nothing)
        return scene;

    if (subject.kind == MapSubject::Kind::Answer) {
        const bool chosenWrong = subject.chosenVoivodeship != subject.voivodeship;
        if (chosenWrong)
            fill(scene, data, subject.chosenVoivodeship, Fill::Wrong);
        fill(scene, data, subject.voivodeship, Fill::Right);
        scene.caption = (subject.answeredRight ? tr("Poprzednie pytanie: %1 — dobrze")
                                               : tr("Poprzednie pytanie: %1 — źle"))
                            .arg(subject.town);
        // Both values go into one arg call, so a percent sign in the caption is not taken for a
        // place marker.
        scene.description =
            tr("%1; właściwe województwo: %2").arg(scene.caption, subject.voivodeship);
        // An empty choice differs from the right name, yet there is nothing to name here.
        if (chosenWrong && !subject.chosenVoivodeship.isEmpty())
            scene.description += tr(", wybrane błędnie: %1").arg(subject.chosenVoivodeship);
    } else {
        fill(scene, data, subject.voivodeship, Fill::Shown);
        const bool known = data.outlines().indexOf(subject.voivodeship.toStdString()) >= 0;
        if (!known && !subject.voivodeship.isEmpty())
            scene.note = tr("„%1” nie jest żadnym z 16 województw: mapa go nie zaznacza.")
                             .arg(subject.voivodeship);
    }
    scene.town = subject.town;
    scene.townPoint = data.townPoint(subject.town.toStdString());
    // There is one note, and an unknown voivodeship's comes first; the town's is written only if
    // that place is still free.
    if (!scene.townPoint && !subject.town.isEmpty() && scene.note.isEmpty())
        scene.note = tr("Położenie miejscowości %1 nie jest znane.").arg(subject.town);
    return scene;
}
