// SPDX-FileCopyrightText: 2026 The Cifrella developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The toolkit's widgets behind the controls and forms, knowing neither: a
// form sets what its window tells it. Only the runtime includes this header.

#include "design.h"
#include "picture.h"

#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <functional>
#include <memory>

namespace runtime {

namespace detail {

// An entry box. It remembers whether its text is selected only because it
// was entered with Tab, which selects it all, and nothing has moved the
// selection since: a screen reader is not told of that selection.
class BoxWidget : public QLineEdit {
    Q_OBJECT
public:
    explicit BoxWidget(QWidget* parent);
    bool selectedOnEntry() const { return selectedOnEntry_; }
    // The rectangle of the character at offset, in the box's coordinates.
    QRect characterRect(int offset) const;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    bool selectedOnEntry_ = false;
};

// A label, with what its design row tells a screen reader: the line of its
// window's summary it belongs to (0: none), and whether it is a message.
class LabelWidget : public QLabel {
    Q_OBJECT
public:
    LabelWidget(QWidget* parent, const ControlDesign& design);
    int summaryLine() const { return design_.summaryLine; }
    bool isMessage() const { return design_.message; }

private:
    const ControlDesign& design_;
};

// Draws its picture at the natural size from the top-left corner, on the
// background the palette gives. A picture is drawn anew for another pixel
// ratio when its window moves to such a display; guard runs that drawing,
// which can fail like an event procedure.
class PictureWidget : public QWidget {
    Q_OBJECT
public:
    using Guard = std::function<void(const std::function<void()>&)>;
    PictureWidget(QWidget* parent, const QString& picture, Guard guard);
    const Picture& picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Picture picture_;
    Guard guard_;
};

class ShapeWidget : public QWidget {
    Q_OBJECT
public:
    ShapeWidget(QWidget* parent, QColor fill);
    void setOutline(QColor outline);
    QColor outline() const { return outline_; }
    QColor fill() const { return fill_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor fill_;
    QColor outline_;
};

// A loaded screen's window. It tells its form when the user closes it, when
// its state changes (a window manager minimised or maximised it), and when
// the desktop changes its colours (once per change).
class FormWindow : public QWidget {
    Q_OBJECT
public:
    FormWindow();

    std::function<void()> onClose;
    std::function<void()> onStateChange;
    std::function<void()> onDesktopColours;
    bool arriving = false; // shown and not yet painted
    QColor background; // the screen's

signals:
    // The first frame after the window was shown has been painted.
    void firstFrameShown();

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    qint64 desktopColours_ = 0; // the desktop palette the colours were last taken from
};

} // namespace detail
} // namespace runtime
