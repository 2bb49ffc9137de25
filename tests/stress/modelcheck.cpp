// The model's expectations held against the open screens, control by control.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "modelcheck.h"

#include "checkbox.h"
#include "combobox.h"
#include "controlfinder.h"
#include "gametexts.h"
#include "listbox.h"
#include "optionbutton.h"
#include "picturebox.h"
#include "pushbutton.h"
#include "screenwindow.h"
#include "shell.h"
#include "timer.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace model {

// Records travel from the screens to the model, and expectations travel back. An application-wide
// event filter notices a screen being shown and connects to its controls; from then on their
// signals queue up as records until take() hands the batch over. pressedFromCode() then picks out
// the records that a neighbouring action caused by itself. differences() goes the other way,
// reading the model's state and the open screens and adding a line for each mismatch. The filter
// hangs on qApp, so the QApplication must exist before a recorder is built.
EventRecorder::EventRecorder() {
    qApp->installEventFilter(this);
}

// The QApplication must still exist here, so the recorder has to be destroyed before it.
EventRecorder::~EventRecorder() {
    qApp->removeEventFilter(this);
}

// The swap leaves m_records empty, so a record is handed out once, in the order in which it
// arrived.
std::vector<Record> EventRecorder::take() {
    std::vector<Record> taken;
    taken.swap(m_records);
    return taken;
}

// Show events arrive for all kinds of widgets, so the cast sorts out the screens. The mark is kept
// on the window itself: a screen hidden and shown again is not connected twice, which would record
// its events twice, while a newly built window has no mark and is hooked. Returning false lets the
// event go on to its receiver.
bool EventRecorder::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::Show)
        if (auto *screen = qobject_cast<ScreenWindow *>(watched))
            if (!screen->property("stressRecorded").toBool()) {
                screen->setProperty("stressRecorded", true);
                hook(screen);
            }
    return false;
}

// Connects to the controls that exist at this moment; one created later would not be heard. With
// `this` as the context object, the connections end when the recorder is destroyed.
void EventRecorder::hook(ScreenWindow *screen) {
    const ScreenId id = screen->screenId();
    // The lambdas outlive this call and may run after the window is gone; the guarded pointer then
    // reads as null instead of dangling.
    QPointer<ScreenWindow> window(screen);
    // The slots fill in just the fields of their own kind of event; the screen and the window are
    // added here for all of them.
    auto record = [this, id, window](Event event) {
        event.screen = id;
        m_records.push_back({std::move(event), window});
    };
    for (PushButton *button : screen->findChildren<PushButton *>()) {
        const QString name = button->objectName();
        if (auto *option = qobject_cast<OptionButton *>(button)) {
            // The option comes from the last character of the object name: a name ending in 1
            // gives 0, one ending in 3 gives 2. The name must not be empty and must end in a
            // digit, as digitValue() is -1 for other characters and the index would become -2.
            const int index = name.back().digitValue() - 1;
            connect(option, &OptionButton::turnedDown, this, [record, name, index] {
                record({.kind = Event::OptionDown, .control = name, .option = index});
            });
            // Option buttons are found as push buttons too; without this they would also be
            // connected to activated and report a Press besides the OptionDown.
            continue;
        }
        connect(button, &PushButton::activated, this, [record, name, id, window] {
            Event event{.kind = Event::Press, .control = name};
            // The press action has already run and may have closed or destroyed the window, so the
            // texts are read only while it is open. Otherwise they stay empty, and the press is
            // still recorded.
            if (id == ScreenId::Form1 && window && !window->isClosed()) {
                if (name == u"Command1"_s)
                    event.seen = {control<ComboBox>(window, "Combo1")->shownText(),
                                  control<ComboBox>(window, "Combo2")->shownText(),
                                  control<ComboBox>(window, "Combo3")->shownText(),
                                  control<QLineEdit>(window, "Text1")->text()};
                if (name == u"Command2"_s)
                    event.name = control<QLineEdit>(window, "Text2")->text();
            }
            record(event);
        });
        // Releases are recorded for these two buttons alone, together with the mouse button, which
        // a Press does not carry.
        if (name == u"Command1"_s && (id == ScreenId::Form1 || id == ScreenId::Form3))
            connect(button, &PushButton::mouseReleased, this,
                    [record, name, id, window](Qt::MouseButton pressed) {
                        Event event{
                            .kind = Event::MouseRelease, .control = name, .button = pressed};
                        // Unlike the press above, this needs only that the window object still
                        // exists: the two texts are read even from a closed one.
                        if (id == ScreenId::Form1 && window) {
                            event.name = control<ComboBox>(window, "Combo2")->shownText();
                            event.ending = control<ComboBox>(window, "Combo3")->shownText();
                        }
                        record(event);
                    });
    }
    for (CheckBox *box : screen->findChildren<CheckBox *>()) {
        const QString name = box->objectName();
        connect(box, &CheckBox::valueChanged, this, [record, name](bool checked) {
            record({.kind = Event::CheckChanged, .control = name, .checked = checked});
        });
    }
    for (ListBox *list : screen->findChildren<ListBox *>()) {
        const QString name = list->objectName();
        connect(list, &ListBox::entryClicked, this,
                [record, name] { record({.kind = Event::ListClick, .control = name}); });
    }
    for (ImageBox *image : screen->findChildren<ImageBox *>()) {
        const QString name = image->objectName();
        connect(image, &ImageBox::clicked, this,
                [record, name] { record({.kind = Event::BagClick, .control = name}); });
    }
    // Ticks are recorded like player actions, so the model advances by the ticks that really
    // happened and needs no clock of its own.
    for (Timer *timer : screen->findChildren<Timer *>()) {
        const QString name = timer->objectName();
        connect(timer, &Timer::ticked, this,
                [record, name] { record({.kind = Event::Tick, .control = name}); });
    }
}

// Looks only at the next record, so the last one in a batch is never taken for a press from code.
// Both must come from the same window. For example, Form6's Command4 followed by a BagClick gives
// true for Command4: the click's action pressed it, and the inner press was recorded first.
bool pressedFromCode(const std::vector<Record> &records, std::size_t i) {
    if (i + 1 >= records.size() || records[i].window != records[i + 1].window)
        return false;
    const Event &e = records[i].event;
    const Event &next = records[i + 1].event;
    if (e.kind != Event::Press)
        return false;
    // Command1 can press Command3 from its press as well as from its mouse release, so both kinds
    // count.
    if (e.screen == ScreenId::Form1 && e.control == u"Command3"_s)
        return next.control == u"Command1"_s &&
               (next.kind == Event::Press || next.kind == Event::MouseRelease);
    if (e.screen == ScreenId::Form6 && e.control == u"Command5"_s)
        return next.kind == Event::Press && next.control == u"Command3"_s;
    if (e.screen == ScreenId::Form6 && e.control == u"Command4"_s)
        return next.kind == Event::BagClick;
    return false;
}

namespace {

// Keeps a reference to the caller's list, which has to outlive it.
class Comparison {
public:
    explicit Comparison(QStringList &out) : m_out(out) {}

    // Both values must have the same type T, which also picks the text() overload for the report.
    // An interval of 600 where 350 is expected adds "shows 600, the rules give 350" after the
    // name.
    template <typename T> void same(const QString &what, const T &shown, const T &expected) {
        if (shown != expected)
            m_out << what + u": shows "_s + text(shown) + u", the rules give "_s + text(expected);
    }
    void holds(const QString &what, bool ok) {
        if (!ok)
            m_out << what;
    }

private:
    static QString text(bool b) { return b ? u"yes"_s : u"no"_s; }
    static QString text(int n) { return QString::number(n); }
    // Only the report is cut, not the comparison: two long texts that differ after character 200
    // are still reported, though they print alike.
    static QString text(const QString &s) { return u"\""_s + s.left(200) + u"\""_s; }
    // The entry count comes first, so a missing entry can be seen even when the joined text is cut
    // at 400 characters.
    static QString text(const QStringList &l) {
        return u"["_s + QString::number(l.size()) + u" entries: "_s + l.join(u" | "_s).left(400) +
               u"]"_s;
    }
    QStringList &m_out;
};

// isVisibleTo() disregards whether the screen itself is showing; isVisible() would be false for
// every control of a hidden screen.
bool visibleOn(const QWidget *screen, const QWidget *w) {
    return w->isVisibleTo(screen);
}

// Twips to the logical pixel nearest, give or take one: how a place is rounded is the screens'.
bool nearPlace(const QWidget *w, int leftTwips, int topTwips) {
    // There are 15 twips to a pixel here: 970 twips is 64.67, so an x of 64 or 65 passes and 63 or
    // 66 does not.
    return std::abs(w->x() - leftTwips / 15.0) <= 1.0 && std::abs(w->y() - topTwips / 15.0) <= 1.0;
}

// A figure as written by the locale's general format with seven significant digits.
bool figureShows(const QString &text, double expected) {
    bool ok = false;
    // Reads with the default locale, so its decimal separator is understood. Rounding to seven
    // digits shifts a value by at most 5e-7 of itself; 6e-7 leaves a little room, and 1e-12 keeps
    // the tolerance above zero when 0 is expected. Text that is no number fails through `ok`.
    const double value = QLocale().toDouble(text, &ok);
    return ok && std::abs(value - expected) <= 6e-7 * std::abs(expected) + 1e-12;
}

// Combo1 and Combo3 are held against the fixed lists and only Combo2 against the model, because
// persons is the one list that the model's Form1 keeps.
void compareForm1(Comparison &c, const GameModel &m, const ScreenWindow *s) {
    const Form1 &f = m.form1();
    c.same(u"Form1 enabled"_s, s->isEnabled(), m.form1Enabled());
    c.same(u"Form1's Combo1 entries"_s, control<ComboBox>(s, "Combo1")->entries(),
           gametexts::openings);
    c.same(u"Form1's Combo2 entries"_s, control<ComboBox>(s, "Combo2")->entries(), f.persons);
    c.same(u"Form1's Combo3 entries"_s, control<ComboBox>(s, "Combo3")->entries(),
           gametexts::endings);
    c.same(u"Form1's order in Text1"_s, control<QLineEdit>(s, "Text1")->text(), f.order);
    // One flag drives both sides: the three lists and Label3 are expected to take each other's
    // place. editorFired does the same for Label6 and Picture2 below.
    for (const char *combo : {"Combo1", "Combo2", "Combo3"})
        c.same(u"Form1's "_s + QLatin1String(combo) + u" visible"_s,
               visibleOn(s, control<ComboBox>(s, combo)), f.listsShown);
    c.same(u"Form1's Label3 visible"_s, visibleOn(s, control<QLabel>(s, "Label3")), !f.listsShown);
    c.same(u"Form1's Label6 visible"_s, visibleOn(s, control<QLabel>(s, "Label6")), f.editorFired);
    c.same(u"Form1's Picture2 visible"_s, visibleOn(s, control<QWidget>(s, "Picture2")),
           !f.editorFired);
    c.same(u"Form1's Label2"_s, control<QLabel>(s, "Label2")->text(),
           f.editorFired ? u"Вот она, свобода !!!"_s : u"Почувствуй себя ТМПом !"_s);
}

void compareForm7(Comparison &c, const GameModel &m, const ScreenWindow *s) {
    const Form7 &f = m.form7();
    auto *low = control<ComboBox>(s, "Combo2");
    auto *high = control<ComboBox>(s, "Combo3");
    c.same(u"Form7's Combo1 entries"_s, control<ComboBox>(s, "Combo1")->entries(),
           gametexts::programmeTitles);
    c.same(u"Form7's Combo2 entries (low share)"_s, low->entries(), gametexts::lowShareRemarks);
    c.same(u"Form7's Combo3 entries (high share)"_s, high->entries(), gametexts::highShareRemarks);
    c.same(u"Form7's Command2 enabled"_s, control<PushButton>(s, "Command2")->isEnabled(),
           f.verdictAwaited);
    c.same(u"Form7's Combo2 visible"_s, visibleOn(s, low), f.lowVisible);
    c.same(u"Form7's Combo3 visible"_s, visibleOn(s, high), f.highVisible);
    c.same(u"Form7's Combo2 remark"_s, low->shownText(), f.lowShown);
    c.same(u"Form7's Combo3 remark"_s, high->shownText(), f.highShown);
    const QString rating = control<QLineEdit>(s, "Text2")->text();
    const QString share = control<QLineEdit>(s, "Text3")->text();
    // Before there are figures, both fields hold plain words, which the number checks further down
    // would reject, hence the early return.
    if (!f.figures) {
        c.same(u"Form7's Text2"_s, rating, u"рейтинг"_s);
        c.same(u"Form7's Text3"_s, share, u"доля"_s);
        c.same(u"Form7's programme"_s, control<ComboBox>(s, "Combo1")->shownText(), QString());
        return;
    }
    c.same(u"Form7's programme"_s, control<ComboBox>(s, "Combo1")->shownText(), f.title);
    // In the zero case a fixed pair, share 1.011 and rating 0.001, is expected in place of the
    // model's own figures. It also meets the range checks below.
    const double a = f.zeroCase ? 1.011 : f.share;
    const double r = f.zeroCase ? 0.001 : f.rating;
    // The field shows a rounded figure, so it is compared as a number within a tolerance, not as
    // text. The report writes nine digits to make a difference near the seventh visible.
    c.holds(u"Form7's share shows "_s + share + u", the rules give "_s + QString::number(a, 'g', 9),
            figureShows(share, a));
    c.holds(u"Form7's rating shows "_s + rating + u", the rules give "_s +
                QString::number(r, 'g', 9),
            figureShows(rating, r));
    // The figures lie in [1, 41) and (0, share); seven digits may round a figure up to the bound.
    const double shownShare = QLocale().toDouble(share);
    const double shownRating = QLocale().toDouble(rating);
    // Unreadable text converts to 0 and so fails this lower bound, and the rating's check as well.
    c.holds(u"Form7's share "_s + share + u" outside [1, 41]"_s,
            shownShare >= 1.0 && shownShare <= 41.0);
    c.holds(u"Form7's rating "_s + rating + u" not up to the share "_s + share,
            shownRating > 0.0 && shownRating <= shownShare);
}

// `step` indexes rallyCaptions directly, so that list needs an entry for each step from 0 to 2. At
// step 2 Label1 and Command1 must be hidden, and the label's text is no longer compared.
void compareForm5(Comparison &c, const GameModel &m, const ScreenWindow *s) {
    const int step = m.form5().step;
    c.same(u"Form5's Command2 caption"_s, control<PushButton>(s, "Command2")->text(),
           gametexts::rallyCaptions[step]);
    auto *label = control<QLabel>(s, "Label1");
    c.same(u"Form5's Label1 visible"_s, visibleOn(s, label), step < 2);
    if (step < 2)
        c.same(u"Form5's Label1"_s, label->text(),
               step == 0 ? gametexts::rallyText : gametexts::courtLostText);
    auto *contest = control<PushButton>(s, "Command1");
    c.same(u"Form5's Command1 visible"_s, visibleOn(s, contest), step < 2);
    c.same(u"Form5's Command1 enabled"_s, contest->isEnabled(), step < 2);
}

void compareForm6(Comparison &c, const GameModel &m, const ScreenWindow *s) {
    const Form6 &f = m.form6();
    c.same(u"Form6's capital"_s, control<QLineEdit>(s, "Text1")->text(),
           QString::number(f.capital));
    c.same(u"Form6's amounts"_s, control<ComboBox>(s, "Combo1")->entries(), gametexts::amounts);
    // -1 stands for no offer and must not reach the index; the combo box is then expected to show
    // nothing.
    c.same(u"Form6's offered amount"_s, control<ComboBox>(s, "Combo1")->shownText(),
           f.amount >= 0 ? gametexts::amounts[f.amount] : QString());
    c.same(u"Form6's offered investor"_s, control<ComboBox>(s, "Combo2")->shownText(), f.investor);
    c.same(u"Form6's investors left"_s, control<ComboBox>(s, "Combo2")->entries(), f.free);
    c.same(u"Form6's shareholders (Combo3)"_s, control<ComboBox>(s, "Combo3")->entries(),
           f.shareholders);
    auto *list = control<ListBox>(s, "List1");
    c.same(u"Form6's List1"_s, list->entries(), f.list);
    c.same(u"Form6's List1 visible"_s, visibleOn(s, list), f.won);
    auto *timer = control<Timer>(s, "Timer1");
    // The hunt has two signs that must agree with the one flag: the timer runs and the bag is
    // visible.
    c.same(u"Form6's hunt running"_s, timer->isOn(), f.hunting);
    c.same(u"Form6's bag interval"_s, timer->interval(), f.interval);
    auto *bag = control<QWidget>(s, "Image1");
    c.same(u"Form6's bag visible"_s, visibleOn(s, bag), f.hunting);
    // The place is known only after a cell has been set. Column and row use different divisors:
    // cell 7 gives 200 + 770 * 1 = 970 and 200 + 695 * 1 = 895 twips, while cell 5 is already in
    // the second row but at column 5.
    if (f.cell >= 0)
        c.holds(u"Form6's bag not in cell "_s + QString::number(f.cell),
                nearPlace(bag, 200 + 770 * (f.cell % 6), 200 + 695 * (f.cell / 5)));
    for (int i = 0; i < 5; ++i)
        c.same(u"Form6's Command"_s + QString::number(i + 1) + u" enabled"_s,
               control<PushButton>(s, u"Command"_s + QString::number(i + 1))->isEnabled(),
               f.enabled[static_cast<std::size_t>(i)]);
}

void compareForm3(Comparison &c, const GameModel &m, const ScreenWindow *s) {
    const Form3 &f = m.form3();
    auto *timer = control<Timer>(s, "Timer1");
    c.same(u"Form3's chase running"_s, timer->isOn(), f.chasing);
    c.same(u"Form3's interval"_s, timer->interval(), f.interval);
    auto *licence = control<PushButton>(s, "Command1");
    c.same(u"Form3's licence visible"_s, visibleOn(s, licence), f.licenceShown);
    c.same(u"Form3's licence enabled"_s, licence->isEnabled(), f.licenceEnabled);
    auto *taunt = control<QLabel>(s, "Label2");
    c.same(u"Form3's taunt"_s, taunt->text(), f.taunt);
    // One number n places both controls, each on its own grid. With n = 10 the licence belongs at
    // 1240, 870 twips (10 % 9 = 1, 10 / 7 = 1) and the taunt at 200, 850 (10 % 5 = 0, 10 / 2 = 5).
    if (f.cell >= 0) {
        const int n = f.cell;
        c.holds(u"Form3's licence not in cell "_s + QString::number(n),
                nearPlace(licence, 200 + 1040 * (n % 9), 200 + 670 * (n / 7)));
        c.holds(u"Form3's taunt not in cell "_s + QString::number(n),
                nearPlace(taunt, 200 + 1100 * (n % 5), 200 + 130 * (n / 2)));
    }
}

} // namespace

// Checks from the coarse to the fine: whether the program ended, the press count, which screens
// are open, then their controls. An empty list means agreement.
QStringList differences(const GameModel &model, const Shell &shell, bool programEnded,
                        int pressCount) {
    QStringList out;
    Comparison c(out);
    // When the two sides disagree about the end, the screens have nothing comparable to show, so
    // this is the only line reported.
    if (programEnded != model.hasEnded()) {
        out << (programEnded
                    ? u"the program ended, and no rule of the game ends it here"_s
                    : u"the program goes on after "_s + model.endedBy() + u", which ends it"_s);
        return out;
    }
    c.same(u"the press count"_s, pressCount, model.pressCount());
    // The press count is still compared after an agreed end, the screens are not.
    if (programEnded)
        return out;
    for (ScreenId id : allScreens) {
        ScreenWindow *screen = shell.window(id);
        const bool open = screen != nullptr && !screen->isClosed();
        c.same(screenName(id) + u" open"_s, open, model.isOpen(id));
        // If just one side has the screen open, the line above has reported it already; going on
        // could use a null window or compare contents that the model does not expect.
        if (!open || !model.isOpen(id))
            continue;
        // Form1 can rightly be disabled and is checked against the model in compareForm1(); any
        // other open screen has to be enabled.
        if (id != ScreenId::Form1)
            c.same(screenName(id) + u" enabled"_s, screen->isEnabled(), true);
        switch (id) {
        case ScreenId::Form1:
            compareForm1(c, model, screen);
            break;
        case ScreenId::Form7:
            compareForm7(c, model, screen);
            break;
        case ScreenId::Form5:
            compareForm5(c, model, screen);
            break;
        case ScreenId::Form6:
            compareForm6(c, model, screen);
            break;
        case ScreenId::Form3:
            compareForm3(c, model, screen);
            break;
        // The model keeps no contents for these two, so being open and enabled is all that is
        // checked.
        case ScreenId::Form2:
        case ScreenId::Form4:
            break;
        }
    }
    return out;
}

} // namespace model
