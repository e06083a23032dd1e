// SPDX-FileCopyrightText: 2026 The Cifrella developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fonts.h"

#include "text.h"

#include <QFontDatabase>
#include <QHash>

#include <cmath>

namespace runtime {
namespace {

// Maps each designed face to the family it is drawn with. The map is filled by the first useFonts
// call that has substitutes and stays empty until then.
QHash<QString, QString>& drawnFaces()
{
    static QHash<QString, QString> faces;
    return faces;
}

} // namespace

void useFonts(std::span<const FontSubstitute> substitutes)
{
    QHash<QString, QString>& faces = drawnFaces();
    // An empty list leaves the map empty, so a later call with substitutes can still decide.
    if (!faces.isEmpty() || substitutes.empty())
        return;
    const QStringList installed = QFontDatabase::families();
    for (const FontSubstitute& s : substitutes) {
        const QString face = qs(s.face), family = qs(s.family);
        if (installed.contains(face)) {
            faces.insert(face, face);
            continue;
        }
        // Font files are added only when neither the face nor its substitute family is installed.
        // The face maps to the family whether or not adding them succeeded.
        if (!installed.contains(family))
            for (std::string_view file : s.files)
                QFontDatabase::addApplicationFont(qs(file));
        faces.insert(face, family);
    }
}

QString drawnFamily(std::string_view face)
{
    const QString designed = qs(face);
    // A face with no entry is asked for under its own name.
    return drawnFaces().value(designed, designed);
}

QFont toFont(const FontDesign& design)
{
    QFont font(drawnFamily(design.face));
    // For example, 12 points gives 12 × 96 / 72 = 16 pixels, and 8.25 points gives 11.
    font.setPixelSize(static_cast<int>(std::lround(design.points * 96.0 / 72.0)));
    // The design's weight number is cast to QFont::Weight unchanged.
    font.setWeight(QFont::Weight(design.weight));
    font.setItalic(design.italic);
    return font;
}

} // namespace runtime
