// SPDX-FileCopyrightText: 2026 The Cifrella developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "svg_render.h"

#include "design.h"

#include <QPainter>
#include <QSvgRenderer>

#include <cmath>

QImage renderSvg(const QString& file, qreal ratio)
{
    QSvgRenderer renderer(file);
    if (!renderer.isValid())
        return {};
    // Twips to device pixels: a 300 by 150 view box at 15 twips a pixel and ratio 2 gives 40 by
    // 20.
    const QSizeF device = renderer.viewBoxF().size() / double(runtime::kTwipsPerPixel) * ratio;
    QImage image(QSize(int(std::ceil(device.width())), int(std::ceil(device.height()))),
        QImage::Format_ARGB32_Premultiplied);
    // A fresh QImage holds undefined pixels, so it is cleared before anything is painted.
    image.fill(Qt::transparent);
    {
        // Scoped so the painter ends before the image is returned.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(QPointF(0, 0), device));
    }
    image.setDevicePixelRatio(ratio);
    return image;
}
