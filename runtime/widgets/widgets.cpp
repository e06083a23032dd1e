// SPDX-FileCopyrightText: 2026 The Cifrella developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets.h"

#include "cursor_blink.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>

#include <utility>

namespace runtime::detail {

BoxWidget::BoxWidget(QWidget* parent)
    : QLineEdit(parent)
{
    connect(this, &QLineEdit::selectionChanged, this, [this] { selectedOnEntry_ = false; });
}

void BoxWidget::focusInEvent(QFocusEvent* event)
{
    restartCursorBlink();
    QLineEdit::focusInEvent(event); // selects the whole text when entered with Tab
    selectedOnEntry_ = hasSelectedText();
}

void BoxWidget::keyPressEvent(QKeyEvent* event)
{
    restartCursorBlink();
    QLineEdit::keyPressEvent(event);
}

void BoxWidget::mousePressEvent(QMouseEvent* event)
{
    restartCursorBlink();
    QLineEdit::mousePressEvent(event);
}

QRect BoxWidget::characterRect(int offset) const
{
    const QString t = text();
    if (offset < 0 || offset >= t.size())
        return {};
    // The text starts where the caret stands less the width of what lies
    // before the caret.
    const QFontMetrics fm(font());
    const int start = cursorRect().center().x() - fm.horizontalAdvance(t.left(cursorPosition()));
    const int x = start + fm.horizontalAdvance(t.left(offset));
    return {x, (height() - fm.height()) / 2, fm.horizontalAdvance(t.at(offset)), fm.height()};
}

LabelWidget::LabelWidget(QWidget* parent, const ControlDesign& design)
    : QLabel(parent)
    , design_(design)
{
}

PictureWidget::PictureWidget(QWidget* parent, const QString& picture, Guard guard)
    : QWidget(parent)
    , guard_(std::move(guard))
{
    if (!picture.isEmpty())
        picture_ = Picture(picture, devicePixelRatioF()); // with the controls, not at the first paint
}

void PictureWidget::paintEvent(QPaintEvent*)
{
    if (picture_.isNull())
        return;
    // Drawn anew for another pixel ratio when the window has moved to such
    // a display: a picture that cannot be read then is a run-time error,
    // reported like one, never thrown into the toolkit's painting.
    guard_([this] {
        QPainter painter(this);
        painter.drawImage(0, 0, picture_.image(devicePixelRatioF()));
    });
}

ShapeWidget::ShapeWidget(QWidget* parent, QColor fill)
    : QWidget(parent)
    , fill_(fill)
    , outline_(Qt::black)
{
}

void ShapeWidget::setOutline(QColor outline)
{
    outline_ = outline;
    update();
}

void ShapeWidget::paintEvent(QPaintEvent*)
{
    constexpr int outlineWidth = 2; // pixels
    QPainter painter(this);
    painter.fillRect(rect(), outline_);
    painter.fillRect(rect().adjusted(outlineWidth, outlineWidth, -outlineWidth, -outlineWidth), fill_);
}

FormWindow::FormWindow()
    : desktopColours_(QApplication::palette().cacheKey())
{
}

void FormWindow::paintEvent(QPaintEvent* event)
{
    // The screen's background is painted, not put in the window's palette:
    // the controls keep the desktop's palette, shared by every screen.
    QPainter(this).fillRect(event->rect(), background);
    if (arriving) {
        // The frame reaches the display once painting has returned.
        arriving = false;
        QTimer::singleShot(0, this, &FormWindow::firstFrameShown);
    }
}

void FormWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (onClose)
        onClose();
}

void FormWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        if (onStateChange)
            onStateChange();
    } else if (event->type() == QEvent::ApplicationPaletteChange || event->type() == QEvent::PaletteChange) {
        // The desktop changed its colours: take them again, once per change.
        if (QApplication::palette().cacheKey() != desktopColours_) {
            desktopColours_ = QApplication::palette().cacheKey();
            if (onDesktopColours)
                onDesktopColours();
        }
    }
}


} // namespace runtime::detail
