// The screen registry: load before show, opening first and closing after, the program's end,
// disabled screens, close boxes, frames, and a closed screen that is never touched again.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pushbutton.h"
#include "screenwindow.h"
#include "shell.h"
#include "timer.h"

#include <QCloseEvent>
#include <QPointer>
#include <QTest>
#include <QWindow>

namespace {

// A screen that records what happened to it and offers one button whose action is set by the test.
class ProbeScreen : public ScreenWindow {
public:
    // The two lists are held by reference, so both must outlive the screen. In this test they
    // belong to the Registry, which deletes closed screens before its lists go.
    ProbeScreen(ScreenHost &shell, ScreenId id, QStringList &journal, QStringList &steps)
        : ScreenWindow(shell, id), m_journal(journal), m_steps(steps) {
        button = new PushButton(this);
        button->setObjectName(QStringLiteral("Command1"));
        button->setGeometry(10, 10, 80, 30);
        timer = new Timer(100, this);
        // The entry is written after the action returns and reads the screen's own id. An action
        // that closes this screen therefore relies on the object staying alive until the handler
        // is done. An empty action is skipped, but the entry is still written.
        connect(button, &PushButton::activated, this, [this] {
            if (action)
                action();
            m_journal << screenName(screenId()) + QStringLiteral(" action done");
        });
        connect(timer, &Timer::ticked, this,
                [this] { m_journal << screenName(screenId()) + QStringLiteral(" tick"); });
    }

    // The journal line tells whether the window was already visible when its load ran: "Form1
    // load" is the wanted form, and "Form1 load shown" would break the exact comparisons in the
    // tests.
    void load() override {
        m_journal << screenName(screenId()) +
                         (isVisible() ? QStringLiteral(" load shown") : QStringLiteral(" load"));
    }

    using ScreenWindow::openOver;
    using ScreenWindow::returnTo;

    PushButton *button;
    Timer *timer;
    std::function<void()> action;

protected:
    // The steps of a passage as the windows see them, in the order they happen.
    void showEvent(QShowEvent *event) override {
        m_steps << screenName(screenId()) + QStringLiteral(" shown");
        ScreenWindow::showEvent(event);
    }
    void hideEvent(QHideEvent *event) override {
        m_steps << screenName(screenId()) + QStringLiteral(" hidden");
        ScreenWindow::hideEvent(event);
    }
    void changeEvent(QEvent *event) override {
        // Qt sends this event after the change, so isEnabled() already gives the new state.
        if (event->type() == QEvent::EnabledChange)
            m_steps << screenName(screenId()) +
                           (isEnabled() ? QStringLiteral(" enabled") : QStringLiteral(" disabled"));
        ScreenWindow::changeEvent(event);
    }

private:
    QStringList &m_journal;
    QStringList &m_steps;
};

// A shell whose factories build only ProbeScreens, with counters and logs for the tests. The lists
// are declared before the shell on purpose: members go in reverse order, so screens that die with
// the shell still find the lists they refer to.
struct Registry {
    Registry() {
        for (ScreenId id : allScreens)
            shell.setFactory(id, [this, id](ScreenHost &s) {
                ++builds;
                return new ProbeScreen(s, id, journal, steps);
            });
        shell.setProgramEnd([this] { ++ends; });
    }
    // No event loop runs between tests, so deferred deletes are delivered here by hand, while the
    // lists and the shell still exist.
    ~Registry() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // The unchecked cast holds because the constructor registers a factory building a ProbeScreen
    // for each id. Registering another kind of screen in this fixture would make it invalid.
    ProbeScreen *probe(ScreenId id) { return static_cast<ProbeScreen *>(shell.window(id)); }

    QStringList journal;
    QStringList steps;
    Shell shell{std::make_unique<RandomSource>()};
    int ends = 0;
    // Counts factory calls, so a test can tell a rebuilt screen from one that was merely raised.
    int builds = 0;
};

} // namespace

// Each test makes its own Registry, so no open screen, journal entry or counter carries over from
// one test to the next.
class ShellTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void startOpensForm1AloneAndLoadsItBeforeShowingIt();
    void passageOpensTheNextScreenFirstSoTheProgramGoesOn();
    void closingTheLastScreenEndsTheProgramOnce();
    void endProgramClosesEverythingAndNothingOpensAfterwards();
    void openingAnOpenScreenOnlyBringsItToTheFront();
    void sideScreenOpensOverItsScreenAndReturnsStepByStep();
    void reopeningRebuildsTheScreenAndRunsItsLoadAgain();
    void screenClosedInsideItsOwnActionLivesUntilTheActionReturns();
    void closedScreenStopsItsTimersAtOnce();
    void disabledScreenIgnoresMouseKeysAndCloseBoxAndKeepsItsState();
    void onlyScreensWithACloseBoxCloseFromTheFrame_data();
    void onlyScreensWithACloseBoxCloseFromTheFrame();
    void framesFollowTheTable_data();
    void framesFollowTheTable();
};

void ShellTest::startOpensForm1AloneAndLoadsItBeforeShowingIt() {
    Registry r;
    r.shell.start();
    QCOMPARE(r.shell.openScreens(), std::vector<ScreenId>{ScreenId::Form1});
    QCOMPARE(r.journal, QStringList{"Form1 load"});
    QVERIFY(r.probe(ScreenId::Form1)->isVisible());
}

void ShellTest::passageOpensTheNextScreenFirstSoTheProgramGoesOn() {
    Registry r;
    r.shell.start();
    // The order matters: with Form1 closed first, no screen would be open for a moment, and that
    // ends the program.
    r.probe(ScreenId::Form1)->action = [&r] {
        r.shell.openScreen(ScreenId::Form2);
        r.shell.closeScreen(ScreenId::Form1);
    };
    QTest::mouseClick(r.probe(ScreenId::Form1)->button, Qt::LeftButton);
    QCOMPARE(r.shell.openScreens(), std::vector<ScreenId>{ScreenId::Form2});
    QCOMPARE(r.ends, 0);
    // Form2's load comes before the end of Form1's action because the whole passage runs
    // synchronously inside the click. The last entry also shows that the closed Form1 could finish
    // its handler.
    QCOMPARE(r.journal, (QStringList{"Form1 load", "Form2 load", "Form1 action done"}));
}

void ShellTest::closingTheLastScreenEndsTheProgramOnce() {
    Registry r;
    r.shell.start();
    r.shell.closeScreen(ScreenId::Form1);
    QCOMPARE(r.ends, 1);
    QVERIFY(r.shell.openScreens().empty());
    // The program has ended by now, so neither closing the same screen again nor an explicit end
    // may call the end function a second time.
    r.shell.closeScreen(ScreenId::Form1);
    r.shell.endProgram();
    QCOMPARE(r.ends, 1);
}

void ShellTest::endProgramClosesEverythingAndNothingOpensAfterwards() {
    Registry r;
    r.shell.start();
    r.shell.openScreen(ScreenId::Form7);
    // A QPointer becomes null when its object is deleted. That lets the test tell the two stages
    // apart: hidden at once by endProgram, deleted only when the deferred delete is delivered.
    QPointer<ScreenWindow> form1 = r.shell.window(ScreenId::Form1);
    r.shell.endProgram();
    QCOMPARE(r.ends, 1);
    QVERIFY(r.shell.openScreens().empty());
    QVERIFY(!form1->isVisible());
    r.shell.openScreen(ScreenId::Form4);
    QVERIFY(r.shell.openScreens().empty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(form1.isNull());
}

void ShellTest::openingAnOpenScreenOnlyBringsItToTheFront() {
    Registry r;
    r.shell.start();
    r.shell.openScreen(ScreenId::Form1);
    QCOMPARE(r.builds, 1);
    QCOMPARE(r.journal, QStringList{"Form1 load"});
}

// Open the side screen, then disable the one below; enable the one below, then close the side
// screen: at no moment is there no screen that reacts. The side screen belongs to the one below.
void ShellTest::sideScreenOpensOverItsScreenAndReturnsStepByStep() {
    Registry r;
    r.shell.start();
    ProbeScreen *form1 = r.probe(ScreenId::Form1);
    form1->action = [form1] { form1->openOver(ScreenId::Form7); };
    // Drops the "Form1 shown" step left by the start, so that the comparison covers the opening of
    // Form7 alone.
    r.steps.clear();
    form1->button->pressFromCode();
    QCOMPARE(r.steps, (QStringList{"Form7 shown", "Form1 disabled"}));
    ProbeScreen *form7 = r.probe(ScreenId::Form7);
    QVERIFY(form7->windowHandle() != nullptr);
    QCOMPARE(form7->windowHandle()->transientParent(), form1->windowHandle());

    // Going back mirrors the way in: Form1 has to be enabled while Form7 is still visible, hence
    // "enabled" before "hidden" below.
    form7->action = [form7] { form7->returnTo(ScreenId::Form1); };
    r.steps.clear();
    form7->button->pressFromCode();
    QCOMPARE(r.steps, (QStringList{"Form1 enabled", "Form7 hidden"}));
    QCOMPARE(r.shell.openScreens(), std::vector<ScreenId>{ScreenId::Form1});
}

void ShellTest::reopeningRebuildsTheScreenAndRunsItsLoadAgain() {
    Registry r;
    r.shell.start();
    ScreenWindow *first = r.shell.window(ScreenId::Form1);
    r.shell.openScreen(ScreenId::Form4);
    r.shell.closeScreen(ScreenId::Form1);
    r.shell.openScreen(ScreenId::Form1);
    // Comparing addresses is meaningful because the closed Form1 is only waiting for its deferred
    // delete. Its memory is still in use, so the new screen cannot be given the same address.
    QVERIFY(r.shell.window(ScreenId::Form1) != first);
    // Three builds: Form1 at the start, Form4, and Form1 again. Form4 is there to keep the program
    // going while Form1 is closed.
    QCOMPARE(r.builds, 3);
    QCOMPARE(r.journal.count(QStringLiteral("Form1 load")), 2);
}

void ShellTest::screenClosedInsideItsOwnActionLivesUntilTheActionReturns() {
    Registry r;
    r.shell.start();
    ProbeScreen *form1 = r.probe(ScreenId::Form1);
    QPointer<ProbeScreen> guard(form1);
    bool aliveAfterClose = false;
    bool closedFlag = false;
    form1->action = [&] {
        r.shell.openScreen(ScreenId::Form2);
        r.shell.closeScreen(ScreenId::Form1);
        QCoreApplication::processEvents(); // a deferred delete must not run under the action
        aliveAfterClose = !guard.isNull();
        // Calls a method on the closed screen itself, which is only possible because the object
        // outlives its closing.
        closedFlag = form1->isClosed();
    };
    form1->button->pressFromCode();
    QVERIFY(aliveAfterClose);
    QVERIFY(closedFlag);
    QVERIFY(!form1->isVisible());
    // Asking for this event type explicitly delivers the delete now, outside the action, without a
    // running event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(guard.isNull());
}

void ShellTest::closedScreenStopsItsTimersAtOnce() {
    Registry r;
    r.shell.start();
    ProbeScreen *form1 = r.probe(ScreenId::Form1);
    form1->timer->setOn(true);
    form1->action = [&] {
        r.shell.openScreen(ScreenId::Form3);
        r.shell.closeScreen(ScreenId::Form1);
        // A failing QVERIFY returns from the lambda only. The failure is still recorded, but the
        // test function goes on after the press.
        QVERIFY(!form1->timer->isOn());
        form1->timer->tick(); // a tick that was already due does nothing
    };
    form1->button->pressFromCode();
    QVERIFY(!r.journal.contains(QStringLiteral("Form1 tick")));
}

void ShellTest::disabledScreenIgnoresMouseKeysAndCloseBoxAndKeepsItsState() {
    Registry r;
    r.shell.start();
    ProbeScreen *form1 = r.probe(ScreenId::Form1);
    int presses = 0;
    form1->action = [&] { ++presses; };
    r.shell.openScreen(ScreenId::Form7);
    r.shell.setScreenEnabled(ScreenId::Form1, false);
    // Changed while the screen is disabled; the text must still be there once the screen is
    // enabled again.
    form1->button->setText(QStringLiteral("state"));

    QTest::mouseClick(form1->button, Qt::LeftButton);
    QTest::keyClick(form1->button, Qt::Key_Space);
    QTest::keyClick(form1->button, Qt::Key_Return);
    // QWidget::close() returns false when the close event is refused, so this covers the close box
    // without a window manager.
    QVERIFY(!form1->close());
    QCOMPARE(presses, 0);
    QVERIFY(r.shell.isOpen(ScreenId::Form1));
    QCOMPARE(r.ends, 0);

    r.shell.setScreenEnabled(ScreenId::Form1, true);
    QCOMPARE(form1->button->text(), QStringLiteral("state"));
    // A child is disabled along with its parent and comes back with it, unless it was disabled on
    // its own.
    QVERIFY(form1->button->isEnabled());
    QTest::mouseClick(form1->button, Qt::LeftButton);
    QCOMPARE(presses, 1);
}

void ShellTest::onlyScreensWithACloseBoxCloseFromTheFrame_data() {
    QTest::addColumn<ScreenId>("id");
    QTest::addColumn<bool>("closes");
    QTest::newRow("Form1") << ScreenId::Form1 << true;
    QTest::newRow("Form2") << ScreenId::Form2 << false;
    QTest::newRow("Form3") << ScreenId::Form3 << false;
    QTest::newRow("Form4") << ScreenId::Form4 << true;
    QTest::newRow("Form5") << ScreenId::Form5 << false;
    QTest::newRow("Form6") << ScreenId::Form6 << false;
    QTest::newRow("Form7") << ScreenId::Form7 << false;
}

void ShellTest::onlyScreensWithACloseBoxCloseFromTheFrame() {
    QFETCH(ScreenId, id);
    QFETCH(bool, closes);
    Registry r;
    // Opened directly, without start(), so the screen under test is the only one open. That is why
    // a successful close must also bring the program's end.
    r.shell.openScreen(id);
    QCloseEvent request; // what the close box, Alt+F4 and the taskbar send
    // sendEvent delivers at once, so the outcome can be checked on the next line.
    QCoreApplication::sendEvent(r.shell.window(id), &request);
    QCOMPARE(r.shell.isOpen(id), !closes);
    QCOMPARE(r.ends, closes ? 1 : 0); // it was the last open screen
}

void ShellTest::framesFollowTheTable_data() {
    QTest::addColumn<ScreenId>("id");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<bool>("closeBox");
    QTest::addColumn<QString>("caption");
    const QString common =
        QStringLiteral("\"Пультократ\" - программа для тех, кто знает толк в телевидении !");
    QTest::newRow("Form1") << ScreenId::Form1 << QSize(672, 392) << true << common;
    QTest::newRow("Form3") << ScreenId::Form3 << QSize(672, 392) << false << common;
    QTest::newRow("Form4") << ScreenId::Form4 << QSize(672, 392) << true << common;
    QTest::newRow("Form5") << ScreenId::Form5 << QSize(670, 390) << false << common;
    QTest::newRow("Form6") << ScreenId::Form6 << QSize(670, 390) << false << common;
    QTest::newRow("Form7") << ScreenId::Form7 << QSize(313, 282) << false
                           << QStringLiteral("Авто-определитель рейтингов ТВС");
}

void ShellTest::framesFollowTheTable() {
    QFETCH(ScreenId, id);
    QFETCH(QSize, client);
    QFETCH(bool, closeBox);
    QFETCH(QString, caption);
    Registry r;
    r.shell.openScreen(id);
    ScreenWindow *window = r.shell.window(id);
    // Size, minimum and maximum all equal the client size, which is what makes the frame
    // impossible to resize.
    QCOMPARE(window->size(), client);
    QCOMPARE(window->minimumSize(), client);
    QCOMPARE(window->maximumSize(), client);
    QCOMPARE(window->windowTitle(), caption);
    const Qt::WindowFlags flags = window->windowFlags();
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(flags.testFlag(Qt::WindowCloseButtonHint), closeBox);
    QCOMPARE(flags.testFlag(Qt::WindowSystemMenuHint), closeBox);
}

QTEST_MAIN(ShellTest)
#include "tst_shell.moc"
