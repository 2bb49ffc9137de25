// Random real events against every open screen, with the invariants of the game checked each step.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "stresstester.h"

#include "checkbox.h"
#include "combobox.h"
#include "controlfinder.h"
#include "licence_loss/rallysequence.h"
#include "listbox.h"
#include "pushbutton.h"
#include "screenwindow.h"
#include "testgame.h"
#include "textbox.h"
#include "timer.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <fstream>
#include <limits>
#if defined(__SANITIZE_ADDRESS__)
// The sanitizers' allocator interface; Debian's GCC ships the library without its header.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

using namespace Qt::Literals::StringLiterals;

namespace {

// The order here is shared by kindNames, by the weights in step() and by the counters in m_kinds,
// all indexed by these values. A new kind goes before KindCount and needs a name, a weight and a
// case in step().
enum Kind { Press, Release, Click, Key, Type, Paste, Close, Tick, Aim, KindCount };
const char *const kindNames[KindCount] = {"press", "release", "click", "key", "type",
                                          "paste", "close",   "tick",  "aim"};

// The visible state of a screen's controls, to see that a disabled screen changes under no input.
QString snapshot(QWidget *screen) {
    QStringList parts;
    for (QWidget *w : screen->findChildren<QWidget *>()) {
        // Widgets without a name are left out, since nothing in the text would tell which one had
        // changed.
        if (w->objectName().isEmpty())
            continue;
        QString part = w->objectName() + (w->isVisible() ? u"+"_s : u"-"_s);
        if (auto *b = qobject_cast<QAbstractButton *>(w))
            part += b->text() + (b->isChecked() ? u"[x]"_s : u"[ ]"_s);
        else if (auto *c = qobject_cast<ComboBox *>(w))
            part += c->shownText() + u"#"_s + QString::number(c->entryCount());
        else if (auto *t = qobject_cast<QLineEdit *>(w))
            part += t->text();
        else if (auto *l = qobject_cast<QLabel *>(w))
            part += l->text();
        parts << part;
    }
    // Sorting makes the text independent of the order of the children, so restacking alone doesn't
    // count as a change.
    parts.sort();
    return parts.join(u'|');
}

// Reads the kernel's figure from /proc, which is already in KiB. The offset 6 is the length of
// "VmRSS:"; atol skips the blanks after it and stops at the unit. The result is -1 where the line
// can't be found, and the figure is only reported, never checked against a bound.
long residentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return -1;
}

// What the program holds on the heap: allocated and not yet freed. Under AddressSanitizer its
// allocator's count, which leaves out the freed memory it keeps in quarantine, the red zones and
// its records of call stacks, all of which grow the resident memory for a long time without a leak;
// otherwise glibc's, blocks mapped on their own included.
long heapInUseKiB() {
#if defined(__SANITIZE_ADDRESS__)
    return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024);
#else
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long>((info.uordblks + info.hblkhd) / 1024);
#endif
}

} // namespace

// Mostly the game's own generator; now and then a value at an edge, the one that offers the
// largest amount (so that a random player also collects exactly 100 000 000 now and then) or the
// one that makes Form7's share exactly 15; and values queued by a player who aims at something.
// Every draw and re-seed is told to the model.
class PlayerEngine final : public RandomEngine {
public:
    // The log is held by reference, so the deque must outlive the engine. The seed feeds only the
    // choice between edge values and the game's generator, which m_mixing runs on its own.
    PlayerEngine(std::uint64_t seed, std::deque<model::Draw> &log) : m_rng(seed), m_log(log) {}
    // Only m_mixing is re-seeded. Values still in the queue survive, so an aim taken just before a
    // re-seed still reaches the draws after it.
    void seed(float secondsSinceMidnight) override {
        m_mixing.seed(secondsSinceMidnight);
        m_log.push_back({.reseed = true});
    }
    // The value is logged whatever its source, queue, edge or generator, so the model works with
    // exactly the numbers the game was given.
    float next() override {
        const float r = draw();
        m_log.push_back({.value = r});
        return r;
    }
    // Values are appended and used first in, first out, by whichever draws come next. The caller
    // has to queue them right before the action meant to use them, in the order in which that
    // action draws.
    void queue(std::initializer_list<float> values) { m_queued.insert(m_queued.end(), values); }

private:
    float draw() {
        // Queued values come before everything else, so no random edge can slip between the
        // numbers of one aim.
        if (!m_queued.empty()) {
            const float r = m_queued.front();
            m_queued.pop_front();
            return r;
        }
        // The doubled entry is twice as likely: 2 in 7 of the edge draws. It lies in the middle of
        // the last of 21 equal parts, as 20.5 / 21 * 21 = 20.5, so rounding can't push it into the
        // part before or up to 1.
        static const float edges[] = {0.0f,          0.5f,          0.99f,        0.9999999f,
                                      20.5f / 21.0f, 20.5f / 21.0f, 15.0f / 41.0f};
        // Three draws in ten take an edge. These and the queued ones don't advance m_mixing, which
        // goes on later from where it stood.
        if (std::uniform_int_distribution<int>(0, 9)(m_rng) < 3)
            return edges[std::uniform_int_distribution<int>(0, 6)(m_rng)];
        return m_mixing.next();
    }

    MixingEngine m_mixing;
    std::mt19937_64 m_rng;
    // Refers to m_draws of the tester, which checkAgainstModel() empties after each step.
    std::deque<model::Draw> &m_log;
    std::deque<float> m_queued;
};

// Every random choice of the run stems from m_rng, seeded here, and startGame() already draws from
// it. Adding, removing or reordering a draw anywhere therefore changes everything that follows for
// a given seed.
StressTester::StressTester(std::uint64_t seed, StepWatch *watch)
    : m_rng(seed), m_watch(watch), m_kinds(KindCount, 0) {
    startGame();
}

StressTester::~StressTester() {
    // The game goes first, then the deletions its screens have posted are carried out, as no event
    // loop is left running to do it afterwards.
    m_game.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Replaces the game, its random engine and the model together, and clears all that the checks
// remember of the last game. Called by the constructor and by run() after each end of the program;
// m_step, the counters and the memory figures run on across games.
void StressTester::startGame() {
    // A fresh process, as a player starting the game again: the press count starts at 0 too.
    m_game.reset();
    // processEvents() doesn't carry out deferred deletions, so they are forced here. Windows of
    // the last game would otherwise live on into the new one and be counted by the heap sample
    // taken right after the start.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The generator is shared through a pointer so that copies of the clock function go on with
    // one sequence instead of each repeating it. The clock jumps at random through the day: a draw
    // of 43200500 ms gives 43200.5 seconds.
    auto clockRng = std::make_shared<std::mt19937_64>(m_rng());
    auto clock = [clockRng] { return static_cast<float>((*clockRng)() % 86400000) / 1000.0f; };
    // Events and draws left from the last game are thrown away before the new engine exists; the
    // new model must see only what belongs to its own game.
    m_recorder.take();
    m_draws.clear();
    auto engine = std::make_unique<PlayerEngine>(m_rng(), m_draws);
    // A plain pointer for queue(); the engine itself is owned by the game's random source. It is
    // valid only as long as m_game is, which is why both are replaced here together.
    m_engine = engine.get();
    m_game = std::make_unique<Game>(std::make_unique<RandomSource>(std::move(engine), clock));
    m_model = std::make_unique<model::GameModel>();
    // Only sets a flag, as it is called from within the game's own code. run() replaces the game
    // later, once the step and its checks are over.
    m_game->shell().setProgramEnd([this] { m_ended = true; });
    m_ended = false;
    m_lastPressCount = 0;
    m_heldOn = nullptr;
    m_heldButton = Qt::NoButton;
    m_closed.clear();
    m_known.clear();
    m_disabledForm1Snapshot.clear();
    m_form6 = nullptr;
    m_form7 = nullptr;
    m_form7Awaiting = false;
    // Comes after the state is cleared, so that whatever the start does is recorded afresh. Draws
    // made here stay in m_draws and reach the model with the next step's check.
    m_game->start();
    watchNewScreens();
}

// Plays up to the given number of steps and stops at the first failure; true means there was none.
// The model is compared first, and the invariants are looked at only if it agrees. m_step counts
// over all calls, while i counts this one.
bool StressTester::run(long steps) {
    for (long i = 0; i < steps && m_failure.isEmpty(); ++i) {
        ++m_step;
        if (m_watch != nullptr) {
            // Set before the step begins, so that a step which never returns has left its own
            // number and starting time in the watch.
            m_watch->step = m_step;
            m_watch->startedAt = std::chrono::steady_clock::now().time_since_epoch().count();
        }
        step();
        checkAgainstModel();
        if (m_failure.isEmpty())
            checkInvariants();
        if (m_ended && m_failure.isEmpty()) {
            ++m_programEnds;
            // endedBy() has to be read before startGame(), which replaces the model.
            ++m_endWays[m_model->endedBy()];
            startGame();
            // Must follow startGame(): the heap is compared between one fresh start and another,
            // never in the middle of a game.
            checkMemory();
        }
        if (m_step % 100000 == 0)
            reportProgress();
        // Closed screens wait for this sweep, which leaves checkInvariants() some steps to see
        // that they stay hidden and still. Without it they would pile up until the game ends.
        if (m_step % 64 == 0)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return m_failure.isEmpty();
}

// Gives three lists: steps by kind, openings by screen and program ends by cause. A step counts
// under the kind drawn for it, even if it found nothing to act on.
QString StressTester::summary() const {
    QStringList parts;
    for (int k = 0; k < KindCount; ++k)
        parts << QString::fromLatin1(kindNames[k]) + u" "_s + QString::number(m_kinds[k]);
    QStringList screens;
    for (ScreenId id : allScreens)
        screens << screenName(id) + u" "_s +
                       QString::number(m_openings[static_cast<std::size_t>(indexOf(id))]);
    QStringList ends;
    for (auto it = m_endWays.begin(); it != m_endWays.end(); ++it)
        ends << it.key() + u" "_s + QString::number(it.value());
    return parts.join(u", "_s) + u"; openings: "_s + screens.join(u", "_s) + u"; program ends: "_s +
           ends.join(u", "_s);
}

// Sampling stays off as long as the bound is 0 or less. With a warm-up of 50000 steps, the first
// fresh start at step 50000 or later gives the base.
void StressTester::watchMemory(long warmUp, long boundKiB) {
    m_memoryWarmUp = warmUp;
    m_memoryBoundKiB = boundKiB;
}

// Sampled as the game starts afresh, when nothing of the last game is left: what the screens held
// then (names added to a list, texts pasted) is gone, and what stays is the toolkit's caches and
// whatever leaked.
void StressTester::checkMemory() {
    if (m_memoryBoundKiB <= 0 || m_step < m_memoryWarmUp || !m_failure.isEmpty())
        return;
    const long heap = heapInUseKiB();
    m_memoryLastKiB = heap;
    // A negative base means that no sample was taken yet. The first one becomes the base and isn't
    // compared with anything.
    if (m_memoryBaseKiB < 0) {
        m_memoryBaseKiB = heap;
        m_memoryBaseStep = m_step;
        return;
    }
    m_memoryPeakKiB = std::max(m_memoryPeakKiB, heap);
    // Growth is measured from the base, not from the sample before, so a slow leak adds up until
    // it shows. With a base of 20000 KiB and a bound of 5000, 25000 still passes and 25001 fails.
    if (heap - m_memoryBaseKiB > m_memoryBoundKiB)
        fail(u"the heap in use at a fresh start grew from %1 KiB at step %2 to %3 KiB, past the "
             u"bound of %4 KiB"_s.arg(m_memoryBaseKiB)
                 .arg(m_memoryBaseStep)
                 .arg(heap)
                 .arg(m_memoryBoundKiB));
}

void StressTester::reportProgress() const {
    std::printf("stress: step %ld, heap in use %ld KiB (%ld KiB at the last fresh start), resident "
                "memory %ld KiB\n",
                m_step, heapInUseKiB(), m_memoryLastKiB, residentKiB());
    std::fflush(stdout);
}

QString StressTester::memoryReport() const {
    // Tells "never sampled" apart from "no growth": a run too short to start afresh after the
    // warm-up has checked no memory at all.
    if (m_memoryBaseKiB < 0)
        return u"heap not sampled (no fresh start after the warm-up)"_s;
    return u"heap in use at a fresh start %1 KiB at step %2, at most %3 KiB later; resident memory "
           u"%4 KiB"_s.arg(m_memoryBaseKiB)
               .arg(m_memoryBaseStep)
               .arg(std::max(m_memoryPeakKiB, m_memoryBaseKiB))
               .arg(residentKiB());
}

// Replays on the model what the game went through in this step, then compares the two. It runs
// after every step, so a difference is caught in the step that caused it.
void StressTester::checkAgainstModel() {
    if (!m_failure.isEmpty())
        return;
    // The draws go in before the events, so that the numbers are at hand when the model applies
    // the events that use them.
    for (const model::Draw &draw : m_draws)
        m_model->addDraw(draw);
    m_draws.clear();
    const std::vector<model::Record> records = m_recorder.take();
    for (std::size_t i = 0; i < records.size(); ++i)
        if (!model::pressedFromCode(records, i))
            m_model->apply(records[i].event);
    m_model->finishStep();
    // Two sources are joined: what the model noticed while applying the events, and how the
    // screens, the end flag and the press count differ from it now.
    QStringList found = m_model->takeMismatches();
    found << model::differences(*m_model, m_game->shell(), m_ended,
                                m_game->generatorMemory().pressCount);
    if (!found.isEmpty())
        fail(u"the screens differ from the rules of the game:\n    "_s + found.join(u"\n    "_s));
}

// Both ways of asking a screen to close, requestClose() and Alt+F4 in pressKey(), go through here,
// so the model hears of each.
void StressTester::closeRequest(ScreenWindow *screen) {
    // Told to the model before it is sent: the close request is an event of its own.
    m_recorder.add(
        {.event = {.kind = model::Event::Close, .screen = screen->screenId()}, .window = screen});
    screen->close();
}

void StressTester::fail(const QString &what) {
    // Only the first failure is kept, with the trail as it stood then. Later ones are often its
    // consequences and would hide the cause.
    if (m_failure.isEmpty())
        m_failure = u"step "_s + QString::number(m_step) + u": "_s + what +
                    u"\n  last steps:\n    "_s + m_trail.join(u"\n    "_s);
}

void StressTester::note(const QString &what) {
    m_trail << QString::number(m_step) + u" "_s + what;
    // The trail holds the last 16 actions. One step can write several, so it may cover fewer than
    // 16 steps.
    if (m_trail.size() > 16)
        m_trail.removeFirst();
    if (m_watch != nullptr) {
        // The watch may be read from another thread while a step hangs, so the text is replaced
        // under its lock. Actions are noted before they are sent, hence the last entry is the one
        // that was under way.
        const std::lock_guard lock(m_watch->trailLock);
        m_watch->trail = m_trail.join(u"\n    "_s).toStdString();
    }
}

QString StressTester::describe(const QWidget *widget) {
    if (widget == nullptr)
        return u"nothing"_s;
    const QWidget *window = widget->window();
    QString name = widget->objectName();
    // An unnamed inner widget takes the name of its nearest named ancestor but keeps its own
    // class: an unnamed QWidget inside List1 of Form6 reads "Form6.List1(QWidget)".
    for (const QWidget *w = widget; name.isEmpty() && w != nullptr; w = w->parentWidget())
        name = w->objectName();
    return (window ? window->objectName() : u"?"_s) + u"."_s + name + u"("_s +
           QString::fromLatin1(widget->metaObject()->className()) + u")"_s;
}

void StressTester::step() {
    // Weights: most steps are mouse work, as with a player; ticks keep the timers busy.
    static const int weights[KindCount] = {14, 10, 30, 16, 4, 3, 3, 20, 12};
    // The weights add up to 112, so a click comes in 30 of 112 steps, about 27 percent, and a
    // close request in 3 of 112, under 3 percent.
    std::discrete_distribution<int> kind(std::begin(weights), std::end(weights));
    const int k = kind(m_rng);
    ++m_kinds[static_cast<std::size_t>(k)];
    switch (k) {
    case Press:
        mousePressSomewhere();
        break;
    case Release:
        mouseReleaseHeld();
        break;
    case Click:
        clickSomewhere();
        break;
    case Key:
        pressKey();
        break;
    case Type:
        typeText();
        break;
    case Paste:
        pasteText();
        break;
    case Close:
        requestClose();
        break;
    case Tick:
        tickTimers();
        break;
    case Aim:
        aimAtTheGoal();
        break;
    }
    // Comes right after the action, so that new screens are known and Form7's buttons are
    // connected before the next action can press them.
    watchNewScreens();
    // The offscreen platform has no window manager; like one, give the front screen the keyboard.
    QCoreApplication::processEvents();
    if (!m_ended) {
        const auto open = m_game->shell().openScreens();
        // The last open screen is taken as the front one. Without an active window there is no
        // focus widget, and typeText() and pasteText() would do nothing.
        if (!open.empty())
            if (ScreenWindow *front = m_game->shell().window(open.back()); !front->isActiveWindow())
                QApplication::setActiveWindow(front);
    }
}

// Each open screen and each visible widget in it has the same chance. Disabled ones are kept on
// purpose: with Form7 open, the disabled Form1 still gets events, which is what puts the check of
// its snapshot to work. Null if no screen is open.
QWidget *StressTester::randomTarget() {
    std::vector<QWidget *> targets;
    for (ScreenId id : m_game->shell().openScreens()) {
        ScreenWindow *screen = m_game->shell().window(id);
        targets.push_back(screen);
        for (QWidget *w : screen->findChildren<QWidget *>())
            if (w->isVisible())
                targets.push_back(w);
    }
    if (targets.empty())
        return nullptr;
    return targets[std::uniform_int_distribution<std::size_t>(0, targets.size() - 1)(m_rng)];
}

QPoint StressTester::randomPointIn(const QWidget *widget) {
    // A widget of width or height 0 counts as 1, since a range from 0 to -1 is not allowed for the
    // distribution.
    const int w = std::max(1, widget->width());
    const int h = std::max(1, widget->height());
    return {std::uniform_int_distribution<int>(0, w - 1)(m_rng),
            std::uniform_int_distribution<int>(0, h - 1)(m_rng)};
}

void StressTester::mousePressSomewhere() {
    // One button at a time: while a press is held, another press, a click or an aim turns into its
    // release.
    if (m_heldOn)
        return mouseReleaseHeld();
    QWidget *target = randomTarget();
    if (target == nullptr)
        return;
    static const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::LeftButton, Qt::RightButton,
                                              Qt::MiddleButton};
    // Button and target are stored before the event is sent, so the state is already right if the
    // press closes a screen.
    m_heldButton = buttons[std::uniform_int_distribution<int>(0, 3)(m_rng)];
    m_heldOn = target;
    note(u"press "_s + describe(target) + u" button "_s + QString::number(m_heldButton));
    QTest::mousePress(target, m_heldButton, {}, randomPointIn(target));
}

void StressTester::mouseReleaseHeld() {
    // The button, not the widget, tells whether a release is due, since the widget may have gone
    // in the meantime.
    if (m_heldButton == Qt::NoButton)
        return;
    // The release goes where the pointer is now: over the press target, or somewhere else.
    QWidget *target = m_heldOn;
    // A target that is gone or hidden is always replaced. Otherwise one release in three goes to a
    // random widget, as when a player drags off a button to avoid pressing it.
    if (target == nullptr || target->window() == nullptr || !target->isVisible() ||
        std::uniform_int_distribution<int>(0, 2)(m_rng) == 0)
        target = randomTarget();
    if (target != nullptr) {
        note(u"release over "_s + describe(target) + u" button "_s + QString::number(m_heldButton));
        QTest::mouseRelease(target, m_heldButton, {}, randomPointIn(target));
    }
    m_heldOn = nullptr;
    m_heldButton = Qt::NoButton;
}

void StressTester::clickSomewhere() {
    if (m_heldOn)
        return mouseReleaseHeld();
    QWidget *target = randomTarget();
    if (target == nullptr)
        return;
    // Three clicks in five use the left button. Half carry no modifier, a quarter Shift and a
    // quarter Ctrl.
    static const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::LeftButton, Qt::LeftButton,
                                              Qt::RightButton, Qt::MiddleButton};
    static const Qt::KeyboardModifiers modifiers[] = {Qt::NoModifier, Qt::NoModifier,
                                                      Qt::ShiftModifier, Qt::ControlModifier};
    const Qt::MouseButton button = buttons[std::uniform_int_distribution<int>(0, 4)(m_rng)];
    const Qt::KeyboardModifiers mods = modifiers[std::uniform_int_distribution<int>(0, 3)(m_rng)];
    note(u"click "_s + describe(target) + u" button "_s + QString::number(button));
    QTest::mouseClick(target, button, mods, randomPointIn(target));
}

void StressTester::pressKey() {
    QWidget *focus = QApplication::focusWidget();
    // Without a usable focus widget the key goes to the front screen itself, so keys meant for the
    // window as a whole are tried too.
    if (focus == nullptr || windowIsGone(focus)) {
        const auto open = m_game->shell().openScreens();
        if (open.empty())
            return;
        focus = m_game->shell().window(open.back());
    }
    static const Qt::Key keys[] = {
        Qt::Key_Tab,   Qt::Key_Backtab, Qt::Key_Left,   Qt::Key_Right,    Qt::Key_Up, Qt::Key_Down,
        Qt::Key_Space, Qt::Key_Return,  Qt::Key_Enter,  Qt::Key_Escape,   Qt::Key_F4, Qt::Key_A,
        Qt::Key_Z,     Qt::Key_Home,    Qt::Key_Delete, Qt::Key_Backspace};
    const Qt::Key key = keys[std::uniform_int_distribution<int>(0, 15)(m_rng)];
    const Qt::KeyboardModifiers mods = key == Qt::Key_F4 ? Qt::AltModifier : Qt::NoModifier;
    note(u"key "_s + QString::number(key, 16) + u" on "_s + describe(focus));
    QTest::keyClick(focus, key, mods);
    if (key == Qt::Key_F4) {
        // Alt+F4 is the window manager's: it asks the active screen to close.
        if (!windowIsGone(focus)) {
            if (auto *screen = qobject_cast<ScreenWindow *>(focus->window()))
                closeRequest(screen);
            else
                focus->window()->close();
        }
    }
}

QString StressTester::randomText() {
    // Each entry tries a different trouble: nothing, blanks only, plain names, great length,
    // characters of several code units, marks that turn the writing direction, control characters,
    // markup that must stay plain text, and letters that are easily confused.
    static const QStringList texts = {
        QString(),
        u"   "_s,
        u"Вере Синичкиной"_s,
        u"Хрюну Моржову"_s,
        QString(3000, QChar(u'я')),
        u"🙂🚀👨‍👩‍👧"_s,
        u"\u200f\u202eабв\u202c"_s,
        QString::fromUtf16(u"\u0001\u0007\t\r\n\u001b"),
        u"<b>жирный</b> & \"кавычки\""_s,
        u"ёЁеЕ"_s,
    };
    return texts[std::uniform_int_distribution<qsizetype>(0, texts.size() - 1)(m_rng)];
}

void StressTester::typeText() {
    QWidget *focus = QApplication::focusWidget();
    if (focus == nullptr || windowIsGone(focus))
        return;
    // The cut counts UTF-16 units, so it leaves all the texts whole except the one of 3000
    // letters.
    const QString text = randomText().left(200); // typing is slow; long texts come by pasting
    note(u"type on "_s + describe(focus));
    typeKeys(focus, text);
}

void StressTester::pasteText() {
    QWidget *focus = QApplication::focusWidget();
    if (focus == nullptr || windowIsGone(focus))
        return;
    QString text = randomText();
    // One paste in 21 brings 100000 letters, far more than typing ever sends.
    if (std::uniform_int_distribution<int>(0, 20)(m_rng) == 0)
        text = QString(100000, QChar(u'щ'));
    QGuiApplication::clipboard()->setText(text);
    note(u"paste on "_s + describe(focus));
    QTest::keyClick(focus, Qt::Key_V, Qt::ControlModifier);
}

void StressTester::requestClose() {
    const auto open = m_game->shell().openScreens();
    if (open.empty())
        return;
    // Mostly to a screen that must refuse it; a granted one ends the program, and a run that
    // ends that often never gets far into the game.
    ScreenId id = open[std::uniform_int_distribution<std::size_t>(0, open.size() - 1)(m_rng)];
    // With one of these two enabled, three requests in four are dropped. A disabled Form1 under
    // Form7 is outside this condition and always gets the request.
    if ((id == ScreenId::Form1 || id == ScreenId::Form4) &&
        m_game->shell().window(id)->isEnabled() &&
        std::uniform_int_distribution<int>(0, 3)(m_rng) != 0)
        return;
    note(u"close request "_s + screenName(id));
    closeRequest(m_game->shell().window(id));
}

// Acts on the front screen only. Most cases just choose a target, which is clicked at the end if
// it is visible and enabled; those that need another button or several clicks do it themselves and
// return.
void StressTester::aimAtTheGoal() {
    // A player who wants to get on: the control that leads deeper into the game, clicked.
    if (m_heldOn)
        return mouseReleaseHeld();
    const auto open = m_game->shell().openScreens();
    if (open.empty())
        return;
    const ScreenId id = open.back();
    ScreenWindow *screen = m_game->shell().window(id);
    auto visible = [](QWidget *w) { return w != nullptr && w->isVisible() && w->isEnabled(); };
    QWidget *target = nullptr;
    switch (id) {
    case ScreenId::Form1:
        if (screen->isEnabled())
            return aimOnForm1(screen);
        break;
    case ScreenId::Form2:
    case ScreenId::Form4:
    case ScreenId::Form5:
        target = control<QWidget>(screen, "Command1");
        break;
    case ScreenId::Form6:
        // The order is a priority: the first of the three that is visible and enabled wins, and
        // the test for a null target keeps later ones from replacing it.
        for (const char *name : {"Image1", "Command3", "Command1"})
            if (visible(control<QWidget>(screen, name)) && target == nullptr)
                target = control<QWidget>(screen, name);
        // A visible List1 goes before any target found above. The click is sent to the viewport
        // because item rectangles are in its coordinates; the last item is the one chosen.
        if (auto *list = control<ListBox>(screen, "List1"); list->isVisible()) {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(list->item(list->count() - 1)).center());
            return;
        }
        break;
    case ScreenId::Form3: {
        const char *options[] = {"Option1", "Option2", "Option3"};
        auto *licence = control<QWidget>(screen, "Command1");
        if (visible(licence)) {
            // Mostly the left button, which catches it; now and then one that must not.
            static const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::LeftButton,
                                                      Qt::RightButton, Qt::MiddleButton};
            const Qt::MouseButton button = buttons[std::uniform_int_distribution<int>(0, 3)(m_rng)];
            note(u"aim at "_s + describe(licence) + u" button "_s + QString::number(button));
            QTest::mouseClick(licence, button, {}, randomPointIn(licence));
            return;
        } else if (std::uniform_int_distribution<int>(0, 1)(m_rng) == 0)
            target =
                control<QWidget>(screen, options[std::uniform_int_distribution<int>(0, 2)(m_rng)]);
        else
            target = control<QWidget>(screen, "Command2");
        break;
    }
    case ScreenId::Form7: {
        // Figures and then, as often as not, the verdict on them; now and then a share of
        // exactly 15, which has none; now and then back to Form1.
        if (std::uniform_int_distribution<int>(0, 4)(m_rng) == 0) {
            target = control<QWidget>(screen, "Command3");
            break;
        }
        auto *figures = control<QWidget>(screen, "Command1");
        if (std::uniform_int_distribution<int>(0, 2)(m_rng) == 0) {
            // Queued just before the click on Command1, so that this click's draws take the three
            // values. It happens in a third of the four aims in five that reach this point.
            m_engine->queue({0.5f, 15.0f / 41.0f, 0.5f});
            note(u"aim at a share of 15"_s);
        }
        note(u"aim at "_s + describe(figures));
        QTest::mouseClick(figures, Qt::LeftButton, {}, randomPointIn(figures));
        if (std::uniform_int_distribution<int>(0, 1)(m_rng) == 0)
            target = control<QWidget>(screen, "Command2");
        break;
    }
    }
    if (visible(target)) {
        note(u"aim at "_s + describe(target));
        QTest::mouseClick(target, Qt::LeftButton, {}, randomPointIn(target));
    }
}

// Of ten choices, two open the ratings, one joins the staff and seven press Command1, one of these
// with a special pair queued first. The caller has made sure that the form is enabled.
void StressTester::aimOnForm1(ScreenWindow *form1) {
    // A player who hammers the generator, now and then aiming at a special pair; who joins the
    // staff under a name of any kind; who looks at the ratings.
    const int choice = std::uniform_int_distribution<int>(0, 9)(m_rng);
    if (choice == 0 || choice == 3) {
        auto *ratings = control<QWidget>(form1, "Command4");
        note(u"aim at "_s + describe(ratings));
        QTest::mouseClick(ratings, Qt::LeftButton, {}, randomPointIn(ratings));
        return;
    }
    if (choice == 1) {
        auto *name = control<QLineEdit>(form1, "Text2");
        auto *join = control<QWidget>(form1, "Command2");
        note(u"join the staff"_s);
        name->setFocus();
        // Select all and delete first, or the new name would be added to whatever earlier steps
        // left in the field.
        QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(name, Qt::Key_Delete);
        QString text = randomText().left(40);
        if (std::uniform_int_distribution<int>(0, 1)(m_rng) == 0)
            text = u" "_s + text + u" "_s; // blanks at the edges are part of the name
        typeKeys(name, text);
        // The form may have closed while the keys were sent; the button is then not to be clicked.
        if (!form1->isClosed())
            QTest::mouseClick(join, Qt::LeftButton, {}, randomPointIn(join));
        return;
    }
    if (choice == 2)
        aimAtASpecialPair(form1);
    auto *generator = control<QWidget>(form1, "Command1");
    const int presses = std::uniform_int_distribution<int>(1, 8)(m_rng);
    note(u"aim at "_s + describe(generator) + u" x"_s + QString::number(presses));
    // Checked before each press, because any of them may close the form or disable it by opening
    // another screen.
    for (int i = 0; i < presses && !form1->isClosed() && form1->isEnabled(); ++i)
        QTest::mouseClick(generator, Qt::LeftButton, {}, randomPointIn(generator));
}

void StressTester::aimAtASpecialPair(ScreenWindow *form1) {
    // The next press picks a person of the special combinations and an ending that completes the
    // pair, or one that just misses it. The player's added names shift the persons, so the person
    // is looked up in the list as it stands.
    static const struct {
        const char16_t *person;
        int ending; // in the fixed list of 52 endings
    } pairs[] = {{u"Родиону Грачикову", 46}, {u"Родиону Грачикову", 38}, {u"Полине Ракитиной", 46},
                 {u"Полине Ракитиной", 38},  {u"Полине Ракитиной", 22},  {u"Хрюну Моржову", 10},
                 {u"Хрюну Моржову", 11},     {u"Родиону Грачикову", 22}, {u"Хрюну Моржову", 46}};
    const auto &pair =
        pairs[std::uniform_int_distribution<std::size_t>(0, std::size(pairs) - 1)(m_rng)];
    const QStringList persons = control<ComboBox>(form1, "Combo2")->entries();
    const auto person = persons.indexOf(QString::fromUtf16(pair.person));
    // Without the person in the list there is no index to aim at, so nothing is queued.
    if (person < 0)
        return;
    // Aims at the middle of an entry's share of the range from 0 to 1, so that float rounding
    // can't land on a neighbour. Ending 46 of 52 gives 46.5 / 52, about 0.894, and 0.894 * 52 is
    // about 46.5, which cuts down to 46.
    const auto middle = [](qsizetype index, qsizetype count) {
        return (static_cast<float>(index) + 0.5f) / static_cast<float>(count);
    };
    // The order counts: the first value fills the draw that comes before the person's, then follow
    // the person and the ending. Left out, it would shift both by one draw.
    m_engine->queue({0.25f, middle(person, persons.size()), middle(pair.ending, 52)});
    note(u"aim at a special pair"_s);
}

// Ticks are called directly rather than waited for, so timed events depend on the seed and not on
// how fast the machine runs.
void StressTester::tickTimers() {
    for (ScreenId id : m_game->shell().openScreens()) {
        ScreenWindow *screen = m_game->shell().window(id);
        if (screen == nullptr)
            continue;
        for (Timer *timer : screen->findChildren<Timer *>()) {
            if (timer->isOn() && !screen->isClosed()) {
                const int ticks = std::uniform_int_distribution<int>(1, 3)(m_rng);
                note(u"tick "_s + describe(screen) + u" x"_s + QString::number(ticks));
                // Each tick may switch its timer off or close the screen, so both are checked
                // again before the next one.
                for (int i = 0; i < ticks && timer->isOn() && !screen->isClosed(); ++i)
                    timer->tick();
            }
        }
    }
}

void StressTester::watchNewScreens() {
    if (m_game == nullptr)
        return;
    // Screens that were open and are no more: remember them to check they stay silent.
    for (auto &known : m_known)
        if (known && known->isClosed())
            m_closed.push_back(known);
    m_known.erase(
        std::remove_if(m_known.begin(), m_known.end(),
                       [](const QPointer<ScreenWindow> &w) { return !w || w->isClosed(); }),
        m_known.end());
    for (ScreenId id : m_game->shell().openScreens()) {
        ScreenWindow *screen = m_game->shell().window(id);
        // Compared by window, not by id: a screen that is closed and opened again is a new window
        // and counts as another opening.
        if (std::find(m_known.begin(), m_known.end(), screen) != m_known.end())
            continue;
        m_known.push_back(screen);
        ++m_openings[static_cast<std::size_t>(indexOf(id))];
        if (id == ScreenId::Form6) {
            m_form6 = screen;
            // The first baseline for the check that names only ever leave Combo2;
            // checkInvariants() moves it on after each step.
            m_form6Investors = control<ComboBox>(screen, "Combo2")->entries();
        }
        if (id == ScreenId::Form7) {
            m_form7 = screen;
            // A newly opened Form7 has no figures yet, so nothing awaits a verdict.
            m_form7Awaiting = false;
            // Connected after the screen's own actions, so these run once each action is done.
            auto *figures = control<PushButton>(screen, "Command1");
            // The button is also the context object, so the connection ends with it and can't act
            // on behalf of a later Form7.
            QObject::connect(figures, &PushButton::activated, figures,
                             [this] { m_form7Awaiting = true; });
            auto *verdict = control<PushButton>(screen, "Command2");
            QObject::connect(verdict, &PushButton::activated, verdict,
                             [this] { m_form7Awaiting = false; });
        }
    }
}

// Needs no model: these rules hold after any step, whatever led to it. Several may fail at once,
// but fail() keeps the first, so the order below decides which is reported.
void StressTester::checkInvariants() {
    Shell &shell = m_game->shell();
    const std::vector<ScreenId> open = shell.openScreens();

    // One screen open, or Form1 disabled under Form7, and nothing else.
    if (m_ended) {
        if (!open.empty())
            fail(u"screens still open after the program's end"_s);
    } else if (open.size() == 2) {
        if (open[0] != ScreenId::Form1 || open[1] != ScreenId::Form7)
            fail(u"two screens open that are not Form1 under Form7"_s);
        else if (shell.window(ScreenId::Form1)->isEnabled())
            fail(u"Form1 enabled while Form7 is open"_s);
    } else if (open.size() != 1) {
        fail(QString::number(open.size()) + u" screens open"_s);
    } else if (!shell.window(open[0])->isEnabled()) {
        fail(screenName(open[0]) + u" alone and disabled"_s);
    }

    // A disabled Form1 is changed by no input.
    ScreenWindow *form1 = shell.window(ScreenId::Form1);
    if (form1 != nullptr && !form1->isEnabled()) {
        const QString now = snapshot(form1);
        // An empty snapshot means that Form1 has only now been found disabled, and the present
        // state becomes the baseline. It is cleared as soon as the form is enabled or gone, so
        // each stay under Form7 gets its own.
        if (m_disabledForm1Snapshot.isEmpty())
            m_disabledForm1Snapshot = now;
        else if (now != m_disabledForm1Snapshot)
            fail(u"the disabled Form1 changed"_s);
    } else {
        m_disabledForm1Snapshot.clear();
    }

    // No closed screen is shown or has a timer running.
    for (const auto &closed : m_closed) {
        // Null once the window is deleted; until then it still has to stay hidden and still.
        if (!closed)
            continue;
        if (closed->isVisible())
            fail(screenName(closed->screenId()) + u" closed but visible"_s);
        for (Timer *timer : closed->findChildren<Timer *>())
            if (timer->isOn())
                fail(screenName(closed->screenId()) + u" closed with a timer running"_s);
    }

    // The press count never decreases and never wraps.
    const qint16 count = m_game->generatorMemory().pressCount;
    // The count has 16 bits, so one step past 32767 would show as -32768. Both a fall and a
    // negative value are caught.
    if (count < m_lastPressCount || count < 0)
        fail(u"press count went from "_s + QString::number(m_lastPressCount) + u" to "_s +
             QString::number(count));
    m_lastPressCount = count;

    if (ScreenWindow *form6 = shell.window(ScreenId::Form6)) {
        const auto *capital = control<QLineEdit>(form6, "Text1");
        const auto *investors = control<ComboBox>(form6, "Combo2");
        const auto *list = control<ListBox>(form6, "List1");
        const auto *reset = control<PushButton>(form6, "Command5");
        bool ok = false;
        const QString text = capital->text();
        // Read as 64 bits so that a value just too large is seen as such: 2147483647 passes,
        // 2147483648 is read and then refused. The digits are checked apart, as the conversion
        // alone would accept a sign or blanks, as in "-5".
        const qlonglong value = text.toLongLong(&ok);
        const bool digits = !text.isEmpty() && std::all_of(text.begin(), text.end(),
                                                           [](QChar c) { return c.isDigit(); });
        if (!ok || !digits || value > std::numeric_limits<qint32>::max())
            fail(u"capital is not plain digits of a 32-bit value: "_s + text);
        const bool won = text == u"100000000"_s && !reset->isEnabled();
        // Works both ways: the list must not show before the win, and must show once it is
        // reached.
        if (list->isVisible() != won)
            fail(u"List1 shown outside the won state"_s);
        // The baseline belongs to the window seen by watchNewScreens(), so no other Form6 is
        // measured against it.
        if (form6 == m_form6) {
            // Investors left and investors caught since the opening are always all 20.
            QStringList left = investors->entries();
            // removeDuplicates() returns how many it took out, so anything but 0 means a name
            // stood twice. It changes only the local copy.
            if (left.isEmpty() || left.removeDuplicates() != 0)
                fail(u"Combo2 empty or with a twin"_s);
            for (const QString &name : left)
                if (!m_form6Investors.contains(name))
                    fail(u"an investor came back or appeared: "_s + name);
            // Today's list is the next step's baseline. A name that has left can therefore not
            // return unnoticed, even many steps later.
            m_form6Investors = investors->entries();
        }
    }

    if (ScreenWindow *form5 = shell.window(ScreenId::Form5)) {
        const QString caption = control<PushButton>(form5, "Command2")->text();
        // The caption must be one of those in the rally table, whichever state the rally is in;
        // that it is the right one isn't checked here.
        if (std::none_of(licence_loss::rallyStates.begin(), licence_loss::rallyStates.end(),
                         [&](const licence_loss::RallyStateTexts &state) {
                             return state.caption == caption;
                         }))
            fail(u"Form5's Command2 shows an unknown caption"_s);
    }

    if (ScreenWindow *form3 = shell.window(ScreenId::Form3)) {
        QWidget *licence = control<QWidget>(form3, "Command1");
        // hasFocus() is true only in the active window. The window's own focus child is checked
        // too, as it would receive the focus once the window is active again.
        if (licence->hasFocus() || form3->focusWidget() == licence)
            fail(u"the licence button holds the focus"_s +
                 (licence->hasFocus() ? u" (application focus)"_s : u" (window's focus child)"_s) +
                 (form3->isActiveWindow() ? u", window active"_s : u", window inactive"_s));
    }

    if (ScreenWindow *form7 = shell.window(ScreenId::Form7)) {
        const auto *verdict = control<PushButton>(form7, "Command2");
        // m_form7Awaiting follows the two buttons: Command1 sets it and Command2 clears it. The
        // comparison is by equality, so a button left disabled with a share waiting fails just as
        // well.
        if (form7 == m_form7 && verdict->isEnabled() != m_form7Awaiting)
            fail(u"Form7's Command2 enabled while no share awaits a verdict, or the reverse"_s);
    }
}
