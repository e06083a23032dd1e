// SPDX-FileCopyrightText: 2026 The Cifrella developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The three screens on Qt's offscreen platform: design geometry, keyboard,
// moves between screens, the deal before the first show and the timer.

#include "application.h"
#include "platform.h"
#include "design_common.h"
#include "forms.h"
#include "frmcalcolo.h"
#include "frmistruzioni.h"
#include "frmquadratiinizio.h"
#include "form_widgets.h"
#include "scripted_random.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

using namespace screens;

namespace {

// Checks the start, instructions and puzzle screens in that order and returns the form of the
// first one loaded. It returns nullptr when none is loaded, which the keys test reads as the
// program having ended.
runtime::Form* currentForm()
{
    if (frmquadratiinizio().isLoaded())
        return frmquadratiinizio().form();
    if (frmistruzioni().isLoaded())
        return frmistruzioni().form();
    if (frmcalcolo().isLoaded())
        return frmcalcolo().form();
    return nullptr;
}

// Windows the user can see once the unloaded ones are gone.
int visibleWindows()
{
    // Runs the pending DeferredDelete events first, so windows of unloaded forms whose deletion is
    // still queued no longer count among the top-level widgets.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        n += w->isVisible();
    return n;
}

// Any name other than the first two falls through to the puzzle, so a misspelt screen name shows
// frmcalcolo rather than failing here.
runtime::Form* showScreen(const QString& name)
{
    if (name == "frmquadratiinizio")
        return &frmquadratiinizio().Show();
    if (name == "frmistruzioni")
        return &frmistruzioni().Show();
    return &frmcalcolo().Show();
}

QString focusName()
{
    QWidget* f = QApplication::focusWidget();
    // Gives an empty string when no widget has the focus, so comparisons with an expected control
    // name fail instead of dereferencing null.
    return f ? f->objectName() : QString();
}

// Records how many boxes hold text at the moment the puzzle window is first shown.
class ShowWatcher : public QObject {
public:
    // -1 means the puzzle window has not yet been shown. The first Show sets it to a count of 0 or
    // more, and the guard below then ignores every later Show, so only the first showing is
    // recorded.
    int boxesFilledAtShow = -1;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Installed on qApp, the filter sees every object's events. Matching the object name picks
        // out the puzzle window itself and not its children.
        if (e->type() == QEvent::Show && o->objectName() == "frmcalcolo" && boxesFilledAtShow < 0) {
            boxesFilledAtShow = 0;
            for (auto* box : static_cast<QWidget*>(o)->findChildren<QLineEdit*>())
                boxesFilledAtShow += !box->text().isEmpty();
        }
        // Returning false lets each event go on to its target, so watching never changes what the
        // screens do.
        return false;
    }
};

} // namespace

class TestScreens : public QObject {
    Q_OBJECT

    ScriptedRandom random;

    // Key clicks are sent to QApplication::focusWidget(), which only points into the window once
    // it is active. A failed wait only warns, and the comparisons that follow then report the
    // failure.
    runtime::Form* activate(runtime::Form* form)
    {
        form->window()->activateWindow();
        if (!QTest::qWaitForWindowActive(form->window()))
            qWarning("window did not become active");
        return form;
    }

    void type(runtime::Form* form, const QStringList& cells)
    {
        // Puts cells[0] to cells[8] into txt1 to txt9, so cells must hold at least nine entries.
        for (int c = 1; c <= 9; ++c)
            widget<QLineEdit>(form, QString("txt%1").arg(c))->setText(cells[c - 1]);
    }

private slots:
    void initTestCase()
    {
        // Prepares the toolkit once, before any form is created in any test.
        runtime::prepareToolkit(program());
        // Each load of the puzzle builds a new Frmcalcolo from the test's random member. The deals
        // a test queues on that member therefore reach every puzzle it loads.
        frmcalcolo().makeWith([this] { return std::make_unique<Frmcalcolo>(random); });
    }

    // Runs before every test and every data row. It replaces the member with a fresh
    // ScriptedRandom, so deals and reseed counts from one row never carry over to the next.
    void init() { random = ScriptedRandom(); }

    void cleanup()
    {
        // Unloads every form and then each screen by name, so nothing loaded by a failed test
        // lingers.
        runtime::FormInstanceBase::unloadAll();
        frmquadratiinizio().Unload();
        frmistruzioni().Unload();
        frmcalcolo().Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Every test must leave no visible window behind. visibleWindows() flushes deferred
        // deletions once more before counting.
        QCOMPARE(visibleWindows(), 0);
    }

    void windows_data()
    {
        // One row per screen gives its window name, its title and the background colour sampled
        // inside the client area.
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QColor>("background");
        QTest::newRow("start") << "frmquadratiinizio"
                               << "Cifrella" << QColor(255, 128, 128);
        QTest::newRow("instructions") << "frmistruzioni"
                                      << "Istruzioni" << QColor(255, 192, 128);
        QTest::newRow("puzzle") << "frmcalcolo"
                                << "Cifrella" << QColor(192, 255, 255);
    }

    // Every window: 548 × 350 inside a fixed frame with a close box only,
    // centred on the display before it is first shown.
    void windows()
    {
        QFETCH(QString, screen);
        QFETCH(QString, title);
        QFETCH(QColor, background);
        // A deal is queued in every row, so the puzzle row finds one when frmcalcolo loads.
        random.deal(1, 1);
        runtime::Form* form = showScreen(screen);
        QWidget* window = form->window();
        QCOMPARE(window->objectName(), screen);
        QCOMPARE(window->windowTitle(), title);
        QCOMPARE(window->size(), QSize(548, 350));
        // Equal minimum and maximum sizes make the window impossible to resize.
        QCOMPARE(window->minimumSize(), window->maximumSize());
        const Qt::WindowFlags flags = window->windowFlags();
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        // Pixel (2, 2) lies inside the client area, clear of every control in the geometry table,
        // so it shows the form's own background.
        QCOMPARE(window->grab().toImage().pixelColor(2, 2), background);
        const QRect display = QGuiApplication::primaryScreen()->geometry();
        // A tolerance of one pixel absorbs the rounding when the display and window sizes differ
        // by an odd number.
        QVERIFY(qAbs(window->frameGeometry().center().x() - display.center().x()) <= 1);
        QVERIFY(qAbs(window->frameGeometry().center().y() - display.center().y()) <= 1);
        // Left is in twips, 15 to a pixel here, and uses the client width 548. The check therefore
        // holds only where the frame adds no width. On a 1024-pixel display it would be (1024 −
        // 548) × 15 / 2 = 3570.
        QCOMPARE(form->Left(), float((display.width() - 548) * 15) / 2);
    }

    void centredOnThePrimaryDisplay_data()
    {
        // The rectangle is in device pixels. The display below is built from it with 1.0 as its
        // second field.
        QTest::addColumn<QRect>("display"); // device pixels
        QTest::addColumn<QMargins>("frame");
        QTest::newRow("one display, no frame") << QRect(0, 0, 1024, 768) << QMargins();
        QTest::newRow("one display, a frame") << QRect(0, 0, 1024, 768) << QMargins(4, 24, 4, 4);
        QTest::newRow("primary on the right") << QRect(1024, 0, 1024, 768) << QMargins(1, 20, 1, 1);
        QTest::newRow("primary below, odd size") << QRect(0, 768, 1365, 767) << QMargins(1, 20, 1, 1);
        QTest::newRow("larger than the display") << QRect(0, 0, 400, 300) << QMargins(1, 20, 1, 1);
    }

    // The outer rectangle's centre is the primary display's centre, wherever
    // that display lies; a window larger than the display reaches past its
    // top-left edge.
    void centredOnThePrimaryDisplay()
    {
        QFETCH(QRect, display);
        QFETCH(QMargins, frame);
        // Given replaces only the primary display and the frame extents, so the form centres
        // itself on an invented display with an invented frame.
        struct Given : runtime::Platform {
            runtime::Display d;
            QMargins m;
            runtime::Display primaryDisplay() const override { return d; }
            QMargins frameExtents(QWidget*) override { return m; }
        } given;
        given.d = {display, 1.0, display.topLeft()};
        given.m = frame;
        // The invented platform is installed only around Show and is cleared right after, before
        // the local object is destroyed at the end of the test.
        runtime::usePlatform(&given);
        runtime::Form* form = &frmistruzioni().Show();
        runtime::usePlatform(nullptr);
        const QRect client = form->window()->geometry();
        // The outer rectangle is the client geometry grown by the invented frame margins.
        const QRect outer = client.marginsAdded(frame);
        // QRectF centres keep half pixels. For the 1365-wide display the wanted x is 682.5, where
        // QRect::center() would round.
        const QPointF centre = QRectF(outer).center(), wanted = QRectF(display).center();
        QVERIFY2(qAbs(centre.x() - wanted.x()) <= 1 && qAbs(centre.y() - wanted.y()) <= 1,
            qPrintable(QString("outer %1,%2 %3x%4").arg(outer.x()).arg(outer.y()).arg(outer.width()).arg(outer.height())));
        // Left and Top use only the display's width and height, not its origin, so they are
        // measured from the display's own corner. With a 1024 × 768 display and a (4, 24, 4, 4)
        // frame, outer is 556 × 378, Left is 3510 and Top is 2925. On the 400 × 300 display, Left
        // is (400 − 550) × 15 / 2 = −1125.
        QCOMPARE(form->Left(), float((display.width() - outer.width()) * 15) / 2);
        QCOMPARE(form->Top(), float((display.height() - outer.height()) * 15) / 2);
    }

    void geometry_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("rect"); // pixels: twips / 15
        const char* s = "frmquadratiinizio";
        QTest::newRow("start Picture1") << s << "Picture1" << QRect(208, 32, 313, 113);
        QTest::newRow("start Picture2") << s << "Picture2" << QRect(24, 88, 201, 225);
        QTest::newRow("start cmdparti") << s << "cmdparti" << QRect(320, 200, 81, 57);
        QTest::newRow("start cmdesci") << s << "cmdesci" << QRect(480, 312, 57, 25);
        QTest::newRow("start cmdistruzioni") << s << "cmdistruzioni" << QRect(400, 312, 65, 25);
        QTest::newRow("start Image1") << s << "Image1" << QRect(8, 328, 82, 11);
        s = "frmistruzioni";
        QTest::newRow("instr lblistruzioni") << s << "lblistruzioni" << QRect(24, 72, 249, 225);
        QTest::newRow("instr Picture1") << s << "Picture1" << QRect(160, 16, 249, 33);
        QTest::newRow("instr Picture2") << s << "Picture2" << QRect(296, 72, 233, 225);
        QTest::newRow("instr cmdok") << s << "cmdok" << QRect(480, 312, 57, 25);
        s = "frmcalcolo";
        // Boxes sit on a 3 × 3 grid, 48 pixels apart: column (c − 1) % 3, row (c − 1) / 3. txt5
        // lands at (360, 168) and txt9 at (408, 216), inside Shape1's 304 to 457 span.
        for (int c = 1; c <= 9; ++c)
            QTest::addRow("puzzle txt%d", c)
                << s << QString("txt%1").arg(c) << QRect(312 + 48 * ((c - 1) % 3), 120 + 48 * ((c - 1) / 3), 41, 41);
        QTest::newRow("puzzle cmdconferma") << s << "cmdconferma" << QRect(472, 176, 65, 25);
        QTest::newRow("puzzle cmdfine") << s << "cmdfine" << QRect(488, 312, 49, 25);
        QTest::newRow("puzzle Picture1") << s << "Picture1" << QRect(24, 56, 193, 249);
        QTest::newRow("puzzle lblcompleta") << s << "lblcompleta" << QRect(200, 16, 313, 33);
        QTest::newRow("puzzle Label1") << s << "Label1" << QRect(232, 64, 89, 25);
        QTest::newRow("puzzle lblchiave") << s << "lblchiave" << QRect(320, 64, 41, 25);
        QTest::newRow("puzzle lblmessaggio") << s << "lblmessaggio" << QRect(288, 280, 185, 33);
        QTest::newRow("puzzle Shape1") << s << "Shape1" << QRect(304, 112, 153, 153);
    }

    void geometry()
    {
        QFETCH(QString, screen);
        QFETCH(QString, control);
        QFETCH(QRect, rect);
        random.deal(1, 1);
        runtime::Form* form = showScreen(screen);
        // widget() is checked for null, so a control missing from the form fails with its name
        // instead of crashing.
        auto* w = widget(form, control);
        QVERIFY2(w, qPrintable(control));
        QCOMPARE(w->geometry(), rect);
    }

    void tabOrder_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QStringList>("order");
        // Each list holds the focusable controls in tab order. On the start screen the two
        // pictures take the focus and the labels and the image do not.
        QTest::newRow("start") << "frmquadratiinizio"
                               << QStringList{"Picture1", "Picture2", "cmdparti", "cmdesci", "cmdistruzioni"};
        QTest::newRow("instructions") << "frmistruzioni" << QStringList{"Picture1", "Picture2", "cmdok"};
        QTest::newRow("puzzle") << "frmcalcolo"
                                << QStringList{"txt1", "txt2", "txt3", "txt4", "txt5", "txt6", "txt7", "txt8", "txt9",
                                       "cmdconferma", "cmdfine", "Picture1"};
    }

    // Focus starts on the lowest tab index; Tab walks the order and wraps,
    // Shift+Tab walks it back. Labels, the shape and the image never take it.
    void tabOrder()
    {
        QFETCH(QString, screen);
        QFETCH(QStringList, order);
        random.deal(1, 1);
        runtime::Form* form = activate(showScreen(screen));
        // Activation must put the focus on the first entry of the order.
        QCOMPARE(focusName(), order.first());
        // The loop presses Tab size() times, so the last press wraps. With the five start
        // controls, presses 1 to 4 reach Picture2 through cmdistruzioni, and press 5 is back on
        // Picture1.
        for (int i = 1; i <= order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(focusName(), order[i % order.size()]);
        }
        // The loop has left the focus on the first control, so a single Backtab must wrap
        // backwards to the last one.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(focusName(), order.last());
        Q_UNUSED(form);
    }

    void keys_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("focus"); // where the focus is when the key is pressed
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        // An empty result means no screen is loaded after the key, that is, the program ended.
        QTest::addColumn<QString>("result"); // the screen loaded afterwards, "" when the program ended
        QTest::newRow("start Esc") << "frmquadratiinizio"
                                   << "cmdistruzioni" << int(Qt::Key_Escape) << 0 << "";
        QTest::newRow("start Enter on a picture presses nothing")
            << "frmquadratiinizio"
            << "Picture2" << int(Qt::Key_Return) << 0 << "frmquadratiinizio";
        QTest::newRow("start Enter on cmdistruzioni") << "frmquadratiinizio"
                                                      << "cmdistruzioni" << int(Qt::Key_Return) << 0 << "frmistruzioni";
        QTest::newRow("start Space on cmdparti") << "frmquadratiinizio"
                                                 << "cmdparti" << int(Qt::Key_Space) << 0 << "frmcalcolo";
        QTest::newRow("instructions Esc") << "frmistruzioni"
                                          << "Picture1" << int(Qt::Key_Escape) << 0 << "frmquadratiinizio";
        QTest::newRow("puzzle Esc in a box") << "frmcalcolo"
                                             << "txt9" << int(Qt::Key_Escape) << 0 << "frmquadratiinizio";
        QTest::newRow("puzzle Enter in a box checks nothing") << "frmcalcolo"
                                                              << "txt2" << int(Qt::Key_Return) << 0 << "frmcalcolo";
    }

    // Esc for the cancel button, and no default button: Enter presses only
    // the button that has the focus. After every move exactly one window is
    // left.
    void keys()
    {
        QFETCH(QString, screen);
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, result);
        // Two deals are queued before the screen is shown, so rows that load or stay on the puzzle
        // find them.
        random.deal(1, 1);
        random.deal(2, 2);
        runtime::Form* form = activate(showScreen(screen));
        // setFocus inside the active window sends the key to the control named in the row rather
        // than the default focus.
        widget(form, focus)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        runtime::Form* now = currentForm();
        // A null form compares as an empty name, matching the rows where the program ends.
        QCOMPARE(now ? now->window()->objectName() : QString(), result);
        // Both the visible windows and the loaded forms must drop to exactly one after a move, or
        // to none after the program ends.
        QCOMPARE(visibleWindows(), result.isEmpty() ? 0 : 1);
        QCOMPARE(runtime::FormInstanceBase::loadedCount(), result.isEmpty() ? 0 : 1);
        // A check always writes a message, as the grid tests show, so an empty lblmessaggio proves
        // Enter in a box ran no check.
        if (now && now->name() == "frmcalcolo")
            QCOMPARE(widget<QLabel>(now, "lblmessaggio")->text(), QString());
    }

    void accessKeys_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QKeySequence>("key");
        QTest::newRow("Esci") << "frmquadratiinizio"
                              << "cmdesci"
                              << "&Esci" << QKeySequence("Alt+E");
        QTest::newRow("Istruzioni") << "frmquadratiinizio"
                                    << "cmdistruzioni"
                                    << "&Istruzioni" << QKeySequence("Alt+I");
        QTest::newRow("OK") << "frmistruzioni"
                            << "cmdok"
                            << "&OK" << QKeySequence("Alt+O");
        QTest::newRow("Conferma") << "frmcalcolo"
                                  << "cmdconferma"
                                  << "&Conferma" << QKeySequence("Alt+C");
        QTest::newRow("Fine") << "frmcalcolo"
                              << "cmdfine"
                              << "&Fine" << QKeySequence("Alt+F");
        // The picture button has neither a caption nor a shortcut, so its row expects an empty
        // text and an empty key sequence.
        QTest::newRow("picture button") << "frmquadratiinizio"
                                        << "cmdparti"
                                        << "" << QKeySequence();
    }

    // The access keys themselves are pressed for real in the end-to-end run;
    // here: each caption carries its key and the toolkit has it registered.
    void accessKeys()
    {
        QFETCH(QString, screen);
        QFETCH(QString, button);
        QFETCH(QString, caption);
        QFETCH(QKeySequence, key);
        random.deal(1, 1);
        auto* b = widget<QPushButton>(showScreen(screen), button);
        // The & in a caption marks the access key, and the comparison below shows the toolkit
        // registered the matching Alt shortcut for it.
        QCOMPARE(b->text(), caption);
        QCOMPARE(b->shortcut(), key);
        // No button is the default, so Enter on another control presses nothing.
        QVERIFY(!b->isDefault());
    }

    void closingAnyWindowEndsTheProgram_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::newRow("start") << "frmquadratiinizio";
        QTest::newRow("instructions") << "frmistruzioni";
        QTest::newRow("puzzle") << "frmcalcolo";
    }

    void closingAnyWindowEndsTheProgram()
    {
        QFETCH(QString, screen);
        random.deal(1, 1);
        // close() returns true only when the close is accepted. Whichever window is closed, every
        // form must then be unloaded.
        QVERIFY(showScreen(screen)->window()->close());
        QCOMPARE(runtime::FormInstanceBase::loadedCount(), 0);
        QCOMPARE(visibleWindows(), 0);
        // The start screen is unloaded too, even when the window closed was the instructions or
        // the puzzle.
        QVERIFY(!frmquadratiinizio().isLoaded());
    }

    // Every move loads the target afresh, so every visit to the puzzle deals
    // a new exercise and nothing of the last visit shows.
    void everyMoveLeavesOneFreshWindow()
    {
        // Two deals are queued, one for each visit to the puzzle below, and the reseed count at
        // the end matches them.
        random.deal(5, 5);
        random.deal(8, 5);
        auto* start = &frmquadratiinizio().Show();
        widget<QPushButton>(start, "cmdistruzioni")->click();
        QCOMPARE(visibleWindows(), 1);
        widget<QPushButton>(frmistruzioni().form(), "cmdok")->click();
        QCOMPARE(visibleWindows(), 1);
        widget<QPushButton>(frmquadratiinizio().form(), "cmdparti")->click();
        QCOMPARE(visibleWindows(), 1);
        Frmcalcolo* puzzle = frmcalcolo().form();
        // The first visit shows the first deal, with 14 in txt7.
        QCOMPARE(widget<QLineEdit>(puzzle, "txt7")->text(), "14");
        // A wrong value and a check start the timer. This leaves state that the second visit must
        // not inherit.
        widget<QLineEdit>(puzzle, "txt2")->setText("99");
        widget<QPushButton>(puzzle, "cmdconferma")->click();
        QVERIFY(timerOf(puzzle)->isActive());
        widget<QPushButton>(puzzle, "cmdfine")->click();
        QCOMPARE(visibleWindows(), 1);
        QVERIFY(frmquadratiinizio().isLoaded());
        // Returning from start loads the puzzle afresh, with the second deal.
        widget<QPushButton>(frmquadratiinizio().form(), "cmdparti")->click();
        puzzle = frmcalcolo().form();
        // The typed 99, the message and the running timer are all gone. txt7 and the key come from
        // the second deal.
        QCOMPARE(widget<QLineEdit>(puzzle, "txt2")->text(), QString());
        QCOMPARE(widget<QLineEdit>(puzzle, "txt7")->text(), "10");
        QCOMPARE(widget<QLabel>(puzzle, "lblchiave")->text(), "24");
        QCOMPARE(widget<QLabel>(puzzle, "lblmessaggio")->text(), QString());
        QVERIFY(!timerOf(puzzle)->isActive());
        QCOMPARE(random.reseeds, 2); // one reseed per load
    }

    void thePuzzleIsDealtBeforeItsWindowIsFirstShown()
    {
        // The watcher is a local, so it is removed before it goes out of scope. It stays installed
        // only across the click that moves from start to the puzzle.
        ShowWatcher watcher;
        qApp->installEventFilter(&watcher);
        random.deal(22, 7);
        widget<QPushButton>(&frmquadratiinizio().Show(), "cmdparti")->click();
        qApp->removeEventFilter(&watcher);
        // Three filled boxes at the first Show mean the deal was already in the boxes when the
        // window appeared.
        QCOMPARE(watcher.boxesFilledAtShow, 3);
    }

    // A child types the grid and presses Conferma: praise, the next deal and the
    // focus back in the first box.
    void aRightGridTypedByKeyboardDealsTheNextExercise()
    {
        // The first deal fills the puzzle when it is shown. The second is the next exercise dealt
        // after the right answer, with key 12.
        random.deal(1, 1);
        random.deal(18, 4);
        runtime::Form* form = activate(&frmcalcolo().Show());
        // Empty strings stand for the boxes the deal already filled. keyClicks types nothing for
        // them and Tab moves on. After nine Tabs from txt1 the focus is on cmdconferma, tenth in
        // the tab order.
        const char* answers[] = {"", "9", "", "7", "", "3", "6", "1", "8"};
        for (const char* a : answers) {
            QTest::keyClicks(QApplication::focusWidget(), a);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(focusName(), "cmdconferma");
        // Space presses the focused button, the way a keyboard user confirms.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(widget<QLabel>(form, "lblmessaggio")->text(), "Bravo!");
        QCOMPARE(widget<QLabel>(form, "lblchiave")->text(), "12");
        QStringList boxes;
        for (int c = 1; c <= 9; ++c)
            boxes << widget<QLineEdit>(form, QString("txt%1").arg(c))->text();
        // Only the boxes the new deal gives hold text. Everything the child typed has been
        // cleared.
        QCOMPARE(boxes, (QStringList{"3", "", "1", "", "", "", "7", "", ""}));
        // After the new deal the focus goes back to txt1 for the next exercise.
        QCOMPARE(focusName(), "txt1");
    }

    void aWrongGridEmptiesOnlyTheWrongBoxes()
    {
        random.deal(1, 1);
        runtime::Form* form = &frmcalcolo().Show();
        // The grid matches the right one used in the message test except for "01" in box 8. Box 8
        // alone is emptied, so the check compares the typed text rather than its numeric value.
        type(form, {"2", "9", "4", "7", "5", "3", "6", "01", "8"});
        widget<QPushButton>(form, "cmdconferma")->click();
        QCOMPARE(widget<QLabel>(form, "lblmessaggio")->text(), "Attento... Correggiti!");
        QCOMPARE(widget<QLineEdit>(form, "txt8")->text(), QString());
        QCOMPARE(widget<QLineEdit>(form, "txt9")->text(), "8");
        // The key stays 15, so a wrong check deals nothing new.
        QCOMPARE(widget<QLabel>(form, "lblchiave")->text(), "15");
    }

    void boxesTakeAnyTextOfAnyLength()
    {
        random.deal(1, 1);
        auto* box = widget<QLineEdit>(&frmcalcolo().Show(), "txt4");
        // Both 200000 characters set in code and a minus sign, a space and letters typed by
        // keyboard come back unchanged, so the boxes have no length limit and no validator.
        const QString longText(200000, QChar(u'7'));
        box->setText(longText);
        QCOMPARE(box->text(), longText);
        box->clear();
        QTest::keyClicks(box, "-3 abc");
        QCOMPARE(box->text(), "-3 abc");
    }

    // The message of the first check stays a full interval; a later check
    // restarts the count, so its message also stays a full interval.
    void theTimerWipesTheMessageThreeSecondsAfterEachCheck()
    {
        random.deal(1, 1);
        Frmcalcolo* form = &frmcalcolo().Show();
        auto* message = widget<QLabel>(form, "lblmessaggio");
        auto* conferma = widget<QPushButton>(form, "cmdconferma");
        QVERIFY(!timerOf(form)->isActive());
        // The timer waits for the first check, with a 3000 ms interval.
        QCOMPARE(timerOf(form)->interval(), 3000);
        QCOMPARE(message->text(), QString());

        QElapsedTimer clock;
        conferma->click();
        // The clock starts just after the click. A 50 ms allowance under 3000 absorbs timer
        // coarseness, and the 4000 ms wait leaves room above the interval.
        clock.start();
        QCOMPARE(message->text(), "Attento... Correggiti!");
        QTRY_VERIFY_WITH_TIMEOUT(message->text().isEmpty(), 4000);
        QVERIFY2(clock.elapsed() >= 2950, qPrintable(QString::number(clock.elapsed())));

        // The second check comes 1500 ms into a running interval. If the count were not restarted,
        // the message would clear about 1500 ms later and fail the 2950 bound.
        QTest::qWait(1500);
        conferma->click();
        clock.restart();
        QTRY_VERIFY_WITH_TIMEOUT(message->text().isEmpty(), 4000);
        QVERIFY2(clock.elapsed() >= 2950, qPrintable(QString::number(clock.elapsed())));
        // The timer stays active after it fires and clears the message.
        QVERIFY(timerOf(form)->isActive()); // the tick never disables it
    }

    void fontsAndColours_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("face");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        // An invalid QColor marks a row whose text colour is not checked.
        QTest::addColumn<QColor>("text");
        QTest::newRow("txt5") << "txt5"
                              << "MS Sans Serif" << 18 << false << false << QColor();
        QTest::newRow("lblcompleta") << "lblcompleta"
                                     << "Comic Sans MS" << 19 << true << false << QColor(0, 0, 255);
        QTest::newRow("Label1") << "Label1"
                                << "Comic Sans MS" << 16 << false << false << QColor(0, 0, 0);
        QTest::newRow("lblchiave") << "lblchiave"
                                   << "Comic Sans MS" << 16 << false << false << QColor();
        QTest::newRow("lblmessaggio") << "lblmessaggio"
                                      << "Comic Sans MS" << 19 << false << true << QColor(255, 0, 0);
        QTest::newRow("cmdconferma") << "cmdconferma"
                                     << "MS Sans Serif" << 11 << false << false << QColor();
    }

    void fontsAndColours()
    {
        QFETCH(QString, control);
        QFETCH(QString, face);
        QFETCH(int, pixelSize);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QFETCH(QColor, text);
        random.deal(1, 1);
        auto* w = widget(&frmcalcolo().Show(), control);
        // The designed face where the desktop has it, otherwise the face
        // that stands in for it, asked for by its own name.
        const QString drawn = QFontDatabase::families().contains(face) ? face
            : face == "Comic Sans MS"                                  ? "Comic Neue"
                                                                       : "Liberation Sans";
        // Both the requested family and the family QFontInfo resolves must equal the expected
        // face. This shows the substitute is installed, not merely asked for.
        QCOMPARE(w->font().family(), drawn);
        QCOMPARE(QFontInfo(w->font()).family(), drawn);
        QCOMPARE(w->font().pixelSize(), pixelSize);
        QCOMPARE(w->font().bold(), bold);
        QCOMPARE(w->font().italic(), italic);
        if (text.isValid())
            QCOMPARE(w->palette().color(QPalette::WindowText), text);
        // Every label paints its background role in the puzzle's background colour, the same as
        // the window in the window test.
        if (qobject_cast<QLabel*>(w))
            QCOMPARE(w->palette().color(w->backgroundRole()), QColor(192, 255, 255));
    }

    void theKeyIsFramedAndTheBoxesCentred()
    {
        random.deal(1, 1);
        runtime::Form* form = &frmcalcolo().Show();
        auto* key = widget<QLabel>(form, "lblchiave");
        // The key label has a sunken frame, and its number and each box's text are centred
        // horizontally.
        QCOMPARE(key->frameShadow(), QFrame::Sunken);
        QVERIFY(key->frameShape() != QFrame::NoFrame);
        QVERIFY(key->alignment() & Qt::AlignHCenter);
        QVERIFY(widget<QLineEdit>(form, "txt1")->alignment() & Qt::AlignHCenter);
        QVERIFY(widget<QLabel>(form, "lblcompleta")->alignment() & Qt::AlignLeft);
    }

    // The named face may be missing; its substitute must still hold the whole
    // instruction text inside the label.
    void theInstructionTextStaysWholeInsideItsLabel()
    {
        auto* label = widget<QLabel>(&frmistruzioni().Show(), "lblistruzioni");
        // The instruction text is exactly 350 characters long, the same length the window's
        // description reports later.
        QCOMPARE(label->text().size(), 350);
        QVERIFY(label->text().startsWith("Nel quadrato proposto a fianco"));
        QVERIFY(label->text().endsWith("e... BUON DIVERTIMENTO!!"));
        QVERIFY(label->wordWrap());
        // Comic Neue is required only where the designed face is absent.
        if (!QFontDatabase::families().contains("Comic Sans MS"))
            QCOMPARE(QFontInfo(label->font()).family(), "Comic Neue");
        // A 10000-pixel height leaves the wrapped text free to grow. The height it actually needs
        // is then compared with the label's contents rectangle.
        const QRect needed = QFontMetrics(label->font())
                                 .boundingRect(QRect(0, 0, label->contentsRect().width(), 10000),
                                     Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, label->text());
        QVERIFY2(needed.height() <= label->contentsRect().height(), qPrintable(QString::number(needed.height())));
        QVERIFY(needed.width() <= label->contentsRect().width());
    }

    // 500 moves between the screens and 500 checks: one window throughout,
    // and memory settles (under the sanitizers LeakSanitizer checks the end).
    void soakOfMovesAndChecksKeepsOneWindowAndSteadyMemory()
    {
        // rssKb reads the resident size in kB from the VmRSS line of /proc/self/status, taking the
        // first token after the label. It returns -1 when the file cannot be opened or the line is
        // missing.
        auto rssKb = [] {
            QFile status("/proc/self/status");
            if (!status.open(QIODevice::ReadOnly))
                return -1L;
            for (const QByteArray& line : status.readAll().split('\n'))
                if (line.startsWith("VmRSS:"))
                    return line.mid(6).trimmed().split(' ').value(0).toLong();
            return -1L;
        };
        // The test stops early where /proc/self/status cannot be read, because the growth check
        // below relies on it.
        QVERIFY2(rssKb() > 0, "resident memory cannot be read from /proc/self/status");
        // The baseline is read after 50 rounds, so what the first rounds allocate does not count
        // as growth.
        [[maybe_unused]] long after50 = 0; // read only where memory is measured
        frmquadratiinizio().Show();
        for (int i = 1; i <= 500; ++i) {
            // Both arguments change with i, so successive rounds get different deals. Two are
            // queued per round: one for the load and one for the deal after the right answer.
            random.deal(1 + i % 27, 1 + i % 9);
            random.deal(1 + (i * 7) % 27, 1 + (i * 5) % 9);
            // Odd rounds go to the puzzle and even rounds to the instructions. Both routes return
            // to start, so every round begins on the start screen.
            widget<QPushButton>(frmquadratiinizio().form(), i % 2 ? "cmdparti" : "cmdistruzioni")->click();
            QCOMPARE(visibleWindows(), 1);
            if (i % 2) {
                Frmcalcolo* puzzle = frmcalcolo().form();
                auto* conferma = widget<QPushButton>(puzzle, "cmdconferma");
                conferma->click(); // wrong: six empty boxes
                // The boxes are filled from the puzzle's own state, tabella[c][n] for the current
                // numero. The second check is therefore right whatever the deal.
                const auto& s = puzzle->calcolo().state();
                const int n = int(s.numero.number());
                for (int c = 1; c <= 9; ++c)
                    widget<QLineEdit>(puzzle, QString("txt%1").arg(c))
                        ->setText(s.tabella[c][n].text().c_str());
                conferma->click(); // right: the next deal
                QCOMPARE(widget<QLabel>(puzzle, "lblmessaggio")->text(), "Bravo!");
                // cmdfine returns to start, as the next round requires.
                widget<QPushButton>(puzzle, "cmdfine")->click();
            } else {
                widget<QPushButton>(frmistruzioni().form(), "cmdok")->click();
            }
            QCOMPARE(visibleWindows(), 1);
            if (i == 50)
                after50 = rssKb();
        }
#if !defined(__SANITIZE_ADDRESS__)
        // The limit is 2048 kB of growth over the last 450 rounds. Under AddressSanitizer this
        // step is compiled out.
        const long growth = rssKb() - after50;
        QVERIFY2(growth < 2048, qPrintable(QString("resident memory grew by %1 kB").arg(growth)));
#endif
    }

    // What a screen reader is told each control is and is called.
    void accessibleNamesAndRoles_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("role");
        // An empty control name means the window itself.
        QTest::newRow("start window") << "frmquadratiinizio" << "" << "Cifrella" << int(QAccessible::Window);
        QTest::newRow("wizard") << "frmquadratiinizio" << "Picture2" << "Un piccolo mago con la bacchetta"
                                << int(QAccessible::Graphic);
        QTest::newRow("picture button") << "frmquadratiinizio" << "cmdparti" << "Inizia l'esercizio"
                                        << int(QAccessible::Button);
        QTest::newRow("handwriting") << "frmquadratiinizio" << "Image1" << "Una riga scritta a mano"
                                     << int(QAccessible::Graphic);
        QTest::newRow("example square") << "frmistruzioni" << "Picture2"
                                        << "Quadrato magico di esempio: 1 8 3, 6 4 2, 5 0 7; chiave 12"
                                        << int(QAccessible::Graphic);
        QTest::newRow("first box") << "frmcalcolo" << "txt1" << "Riga 1, colonna 1" << int(QAccessible::EditableText);
        QTest::newRow("middle box") << "frmcalcolo" << "txt5" << "Riga 2, colonna 2" << int(QAccessible::EditableText);
        QTest::newRow("last box") << "frmcalcolo" << "txt9" << "Riga 3, colonna 3" << int(QAccessible::EditableText);
        QTest::newRow("confirm") << "frmcalcolo" << "cmdconferma" << "Conferma" << int(QAccessible::Button);
    }

    void accessibleNamesAndRoles()
    {
        QFETCH(QString, screen);
        QFETCH(QString, control);
        QFETCH(QString, name);
        QFETCH(int, role);
        random.deal(1, 1);
        runtime::Form* form = showScreen(screen);
        // An empty control name queries the top-level window rather than a child.
        QObject* object = control.isEmpty() ? static_cast<QObject*>(form->window()) : widget(form, control);
        QVERIFY(object);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(object);
        QVERIFY(a);
        // The & access-key markers are stripped, so buttons with a mnemonic compare by their plain
        // caption.
        QCOMPARE(a->text(QAccessible::Name).remove(QLatin1Char('&')), name);
        QCOMPARE(int(a->role()), role);
    }

    // A window is described by its summary labels, read out with its name.
    void windowsAreDescribedByTheirSummaryLines()
    {
        random.deal(1, 1);
        runtime::Form* puzzle = &frmcalcolo().Show();
        // The puzzle window's description joins its summary labels with the current key, here 15.
        QCOMPARE(QAccessible::queryAccessibleInterface(puzzle->window())->text(QAccessible::Description),
            "Completa questo quadrato magico. La chiave è: 15");
        // The puzzle is unloaded before the other screens are shown. The start screen has no
        // summary label, so its description is empty.
        frmcalcolo().Unload();
        const QString instructions
            = QAccessible::queryAccessibleInterface(frmistruzioni().Show().window())->text(QAccessible::Description);
        QVERIFY(instructions.startsWith("Nel quadrato proposto"));
        QCOMPARE(instructions.size(), 350);
        QCOMPARE(QAccessible::queryAccessibleInterface(frmquadratiinizio().Show().window())
                     ->text(QAccessible::Description),
            QString());
    }

    // A box's text is one run of text, every character of it; the selection
    // Tab makes of it stays on screen but is not told, one the child makes is.
    void aBoxTellsItsWholeTextAndNotTheSelectionMadeByTab()
    {
        random.deal(2, 1); // boxes 1, 3 and 5 hold 7, 11 and 13
        runtime::Form* form = activate(&frmcalcolo().Show());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        auto* box = widget<QLineEdit>(form, "txt3");
        QCOMPARE(focusName(), "txt3");
        // Tab into a box selects its whole text on screen.
        QCOMPARE(box->selectedText(), "11");
        QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(box)->textInterface();
        QVERIFY(text);
        // That Tab selection is not reported to assistive tools.
        QCOMPARE(text->selectionCount(), 0);
        int start = -1, end = -1;
        // The run at offset 1 spans offsets 0 to 2, the whole of "11", with no attributes, so the
        // box's text is one run.
        QCOMPARE(text->attributes(1, &start, &end), QString());
        QCOMPARE(start, 0);
        QCOMPARE(end, 2);
        QCOMPARE(text->text(0, text->characterCount()), "11");
        // Home and then Shift+Right select the first character. A selection the child makes is
        // reported, from 0 to 1.
        QTest::keyClick(box, Qt::Key_Home);
        QTest::keyClick(box, Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(text->selectionCount(), 1);
        text->selection(0, &start, &end);
        QCOMPARE(start, 0);
        QCOMPARE(end, 1);
    }

    // The message is named by its text and, after "Bravo!", described by the
    // new key, even the same number: with Qt 6.8 plain text the toolkit
    // announces, before it a notification in a bar of its own.
    void theMessageIsANotificationDescribedByANewKey()
    {
        random.deal(1, 1);
        random.deal(15, 1); // another square with the key 15
        runtime::Form* form = &frmcalcolo().Show();
        QAccessibleInterface* message = QAccessible::queryAccessibleInterface(widget(form, "lblmessaggio"));
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        // From Qt 6.8 the message is plain static text directly under the window. Before that it
        // is a notification, the only child of a status bar inside the window.
        QCOMPARE(message->role(), QAccessible::StaticText);
        QCOMPARE(message->parent()->object(), form->window());
#else
        QCOMPARE(message->role(), QAccessible::Notification);
        QCOMPARE(message->parent()->role(), QAccessible::StatusBar);
        QCOMPARE(message->parent()->child(0), message);
        QCOMPARE(message->parent()->parent()->object(), form->window());
#endif
        type(form, {"2", "9", "4", "7", "5", "3", "6", "1", "8"});
        widget<QPushButton>(form, "cmdconferma")->click();
        // Queued events are processed before the interface is read, so the name and description
        // reflect the click.
        QCoreApplication::processEvents();
        QCOMPARE(message->text(QAccessible::Name), "Bravo!");
        // The description names the new key even though it equals the old one.
        QCOMPARE(message->text(QAccessible::Description), "La chiave è: 15");
        widget<QPushButton>(form, "cmdconferma")->click();
        QCoreApplication::processEvents();
        QCOMPARE(message->text(QAccessible::Name), "Attento... Correggiti!");
        // A wrong check leaves the message without a description.
        QCOMPARE(message->text(QAccessible::Description), QString());
    }

    void thePictureButtonHasNoCaptionAndPicturesNoFocusMark()
    {
        auto* start = &frmquadratiinizio().Show();
        // The picture button shows no caption but still has an accessible name.
        QVERIFY(widget<QPushButton>(start, "cmdparti")->text().isEmpty());
        QVERIFY(!widget<QPushButton>(start, "cmdparti")->accessibleName().isEmpty());
        // The handwriting image never takes the focus.
        QCOMPARE(widget(start, "Image1")->focusPolicy(), Qt::NoFocus);
    }
};

// QTEST_MAIN creates the QApplication the widgets need. It then runs initTestCase and every test
// in declaration order, with init and cleanup around each data row.
QTEST_MAIN(TestScreens)
#include "screens_test.moc"
