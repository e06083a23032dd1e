// SPDX-FileCopyrightText: 2026 The Cifrella developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The input guard on the real screens, with input through the windows as
// the platform delivers it: a double click on the picture button that opens
// the puzzle must not reach the box that appears under the pointer.

#include "application.h"
#include "form_instance.h"
#include "forms.h"
#include "frmcalcolo.h"
#include "frmquadratiinizio.h"
#include "form_widgets.h"
#include "input_guard.h"
#include "scripted_random.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace screens;

class TestInputGuard : public QObject {
    Q_OBJECT

    ScriptedRandom random;

    static void click(QWidget* window, QPoint at)
    {
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at);
    }

private slots:
    void initTestCase()
    {
        runtime::prepareToolkit(program());
        runtime::installInputGuard();
        frmcalcolo().makeWith([this] { return std::make_unique<Frmcalcolo>(random); });
    }

    void cleanupTestCase()
    {
        runtime::FormInstanceBase::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void cleanup()
    {
        runtime::FormInstanceBase::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void theSecondClickOfADoubleClickNeitherFocusesNorPressesTheNewScreen_data()
    {
        // The test's clicks are stamped 401 ms apart, as a double click; the
        // program may get to the second one only later, on a busy machine.
        QTest::addColumn<int>("handledAfterMs");
        QTest::newRow("handled at once") << 0;
        QTest::newRow("handled 700 ms later") << 700;
    }

    void theSecondClickOfADoubleClickNeitherFocusesNorPressesTheNewScreen()
    {
        QFETCH(int, handledAfterMs);
        random.deal(5, 5);
        QWidget* start = frmquadratiinizio().Show().window();
        QVERIFY(QTest::qWaitForWindowExposed(start));
        auto* parti = widget<QPushButton>(frmquadratiinizio().form(), "cmdparti");
        const QPoint at = parti->geometry().center();
        click(start, at);

        QVERIFY(frmcalcolo().isLoaded());
        QWidget* puzzle = frmcalcolo().form()->window();
        QVERIFY(QTest::qWaitForWindowExposed(puzzle));
        QLineEdit* under = nullptr;
        for (auto* box : puzzle->findChildren<QLineEdit*>())
            if (box->geometry().contains(at))
                under = box;
        QVERIFY2(under, "a box lies where the picture button was");
        QWidget* focused = puzzle->focusWidget();
        QVERIFY(focused != under);

        QTest::qWait(handledAfterMs);
        click(puzzle, at);
        QCOMPARE(puzzle->focusWidget(), focused);
        // A deliberate click, stamped after the double-click interval.
        QTRY_VERIFY_WITH_TIMEOUT((click(puzzle, at), puzzle->focusWidget() == under), 3000);
    }
};

QTEST_MAIN(TestInputGuard)
#include "input_guard_test.moc"
