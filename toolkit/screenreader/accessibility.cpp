// The game's accessible interfaces, and the factory that hands them to Qt.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibility.h"

#include "announcement.h"
#include "combobox.h"
#include "fixedwindow.h"
#include "label.h"
#include "optionbutton.h"
#include "picturebox.h"
#include "pushbutton.h"
#include "shapes.h"
#include "textbox.h"

#include <QAbstractItemView>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

// The interface of the object at the index of the list, if there is one.
template <typename T> QAccessibleInterface *interfaceAt(const QList<T *> &objects, int index) {
    return index >= 0 && index < objects.size()
               ? QAccessible::queryAccessibleInterface(objects[index])
               : nullptr;
}

// A control the Tab key reaches, which a screen reader reads with its caption when it gets there.
bool takesTheFocus(const QWidget *control) {
    return control->isEnabled() && (control->focusPolicy() & Qt::TabFocus) != 0;
}

// The visible label that is the caption of the control, if there is one.
const QLabel *captionOf(const QWidget *control) {
    const QWidget *window = control->window();
    for (const QLabel *label : window->findChildren<QLabel *>())
        if (label->buddy() == control && label->isVisibleTo(window))
            return label;
    return nullptr;
}

// What a box shows, after its caption where it has one (the caption alone when it is empty).
QString withCaption(const QWidget *box, const QString &shown) {
    const QLabel *caption = captionOf(box);
    if (caption == nullptr)
        return shown;
    const QString name = caption->text().simplified();
    return shown.isEmpty() ? name : name + QStringLiteral(": ") + shown;
}

// Orca reads a dialog's labels of three words or more that are no control's caption by itself,
// as the dialog opens (its "unrelated labels").
bool readByTheScreenReaderInADialog(const QLabel *label) {
    return label->buddy() == nullptr &&
           label->text().simplified().split(u' ', Qt::SkipEmptyParts).size() >= 3;
}

// What a player reads on a window besides what the Tab key reaches, in reading order (top to
// bottom, then left to right): the labels that are no caption, the locked text boxes and the
// boxes that take no focus, each after its caption. Captions of the controls the Tab key
// reaches are read with those controls; so is the question of the answers that hold the focus.
// In a dialog, the labels that the screen reader reads by itself are left out.
QString textsOfWindow(const QWidget *window, bool dialog) {
    struct Piece {
        QPoint at;
        QString text;
    };
    const QWidget *focus = window->focusWidget();
    const auto *focusedOption = qobject_cast<const OptionButton *>(focus);
    const auto *focusedGroup = focusedOption != nullptr
                                   ? qobject_cast<const OptionGroup *>(focusedOption->group())
                                   : nullptr;
    QList<Piece> pieces;
    for (const QWidget *child : window->findChildren<QWidget *>()) {
        if (!child->isVisibleTo(window) || child->parentWidget() != window)
            continue;
        QString text;
        if (const auto *label = qobject_cast<const QLabel *>(child)) {
            const bool caption = label->buddy() != nullptr;
            const bool question = focusedGroup != nullptr && focusedGroup->captionLabel() == label;
            if (!caption && !question && !(dialog && readByTheScreenReaderInADialog(label)))
                text = label->text().simplified();
        } else if (const auto *box = qobject_cast<const TextBox *>(child);
                   box != nullptr && box->isLocked()) {
            text = withCaption(box, box->text().simplified());
        } else if (const auto *combo = qobject_cast<const ComboBox *>(child);
                   combo != nullptr && !takesTheFocus(combo)) {
            text = withCaption(combo, combo->shownText().simplified());
        }
        if (!text.isEmpty())
            pieces << Piece{child->mapTo(window, QPoint(0, 0)), text};
    }
    std::ranges::stable_sort(pieces, [](const Piece &a, const Piece &b) {
        return std::pair(a.at.y(), a.at.x()) < std::pair(b.at.y(), b.at.x());
    });
    QStringList texts;
    for (const Piece &piece : pieces)
        texts << piece.text;
    return texts.join(u' ');
}

// A top-level window: Qt takes a plain QWidget window for a filler. A window made a dialog (a
// side window over its owner) is a dialog; its name is the caption, as Qt gives it. A screen
// reader reads a frame's name and description as the window becomes active, and of a dialog its
// labels and then its description. The description is what the window shows besides what the
// Tab key reaches, as it shows it now, until the player has been in another window: coming back,
// the window is as it was left, and the screen reader says only where the player is (the
// caption and the focus).
class WindowInterface : public QAccessibleWidget {
public:
    explicit WindowInterface(QWidget *window) : QAccessibleWidget(window, QAccessible::Window) {}

    QAccessible::Role role() const override {
        return widget()->windowType() == Qt::Dialog ? QAccessible::Dialog : QAccessible::Window;
    }

    // Qt's children, except that the buttons of an option group stand together as their group,
    // where the first of them is, and that the notification object stands outside the window.
    int childCount() const override { return int(children().size()); }

    QAccessibleInterface *child(int index) const override { return interfaceAt(children(), index); }

    int indexOfChild(const QAccessibleInterface *child) const override {
        return child == nullptr ? -1 : int(children().indexOf(child->object()));
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Description && widget()->accessibleDescription().isEmpty()) {
            const auto *fixed = qobject_cast<const FixedWindow *>(widget());
            if (fixed != nullptr && fixed->hasBeenLeft())
                return {};
            return textsOfWindow(widget(), role() == QAccessible::Dialog);
        }
        return QAccessibleWidget::text(t);
    }

private:
    QList<QObject *> children() const {
        QList<QObject *> all;
        for (int i = 0; i < QAccessibleWidget::childCount(); ++i) {
            QAccessibleInterface *iface = QAccessibleWidget::child(i);
            QObject *object = iface != nullptr ? iface->object() : nullptr;
            if (qobject_cast<Announcement *>(object) != nullptr)
                continue;
            if (auto *option = qobject_cast<OptionButton *>(object);
                option != nullptr && qobject_cast<OptionGroup *>(option->group()) != nullptr)
                object = option->group();
            if (object != nullptr && !all.contains(object))
                all << object;
        }
        return all;
    }
};

// A window's notification object, in the status line of its own (AnnouncementArea).
class NotificationInterface : public QAccessibleWidget {
public:
    explicit NotificationInterface(Announcement *announcement)
        : QAccessibleWidget(announcement, QAccessible::Notification) {}

    QAccessibleInterface *parent() const override {
        return QAccessible::queryAccessibleInterface(static_cast<Announcement *>(widget())->area());
    }
};

// The status line of a window's announcements, directly under the application: the screen
// reader reads a notification in a status line without the word "notification", and of a
// notification outside any window neither the window's heading nor anything else of it.
class StatusLineInterface : public QAccessibleObject {
public:
    explicit StatusLineInterface(AnnouncementArea *area) : QAccessibleObject(area) {}

    QAccessible::Role role() const override { return QAccessible::StatusBar; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.invisible = !announcement()->isVisible();
        return s;
    }
    QString text(QAccessible::Text) const override { return {}; }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override {
        const Announcement *a = announcement();
        return {a->mapToGlobal(QPoint(0, 0)), a->size()};
    }

    QAccessibleInterface *parent() const override {
        return QAccessible::queryAccessibleInterface(qApp);
    }
    int childCount() const override { return 1; }
    QAccessibleInterface *child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(announcement()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override {
        return child != nullptr && child->object() == announcement() ? 0 : -1;
    }

private:
    Announcement *announcement() const {
        return static_cast<AnnouncementArea *>(object())->announcement();
    }
};

// An option group: a grouping of its buttons inside their window, named by its caption, so that
// a screen reader says what the answers answer as it reaches the first of them.
class GroupInterface : public QAccessibleObject {
public:
    explicit GroupInterface(OptionGroup *group) : QAccessibleObject(group) {}

    bool isValid() const override { return QAccessibleObject::isValid() && owner() != nullptr; }
    QAccessible::Role role() const override { return QAccessible::Grouping; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.invisible = owner() == nullptr ||
                      std::ranges::none_of(buttons(), [](QWidget *b) { return b->isVisible(); });
        return s;
    }

    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? group()->caption() : QString();
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override {
        QRect all;
        for (QWidget *button : buttons())
            all |= QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
        return all;
    }

    QAccessibleInterface *parent() const override {
        return owner() != nullptr ? QAccessible::queryAccessibleInterface(owner()) : nullptr;
    }
    int childCount() const override { return int(buttons().size()); }
    QAccessibleInterface *child(int index) const override { return interfaceAt(buttons(), index); }
    int indexOfChild(const QAccessibleInterface *child) const override {
        if (child == nullptr)
            return -1;
        return int(buttons().indexOf(qobject_cast<QWidget *>(child->object())));
    }
    QAccessibleInterface *childAt(int x, int y) const override {
        for (int i = 0; i < childCount(); ++i)
            if (QAccessibleInterface *c = child(i); c != nullptr && c->rect().contains(x, y))
                return c;
        return nullptr;
    }

private:
    OptionGroup *group() const { return static_cast<OptionGroup *>(object()); }
    QList<QWidget *> buttons() const {
        QList<QWidget *> all;
        for (QAbstractButton *button : group()->buttons())
            all << button;
        return all;
    }
    QWidget *owner() const {
        const QList<QAbstractButton *> all = group()->buttons();
        return all.isEmpty() ? nullptr : all.first()->window();
    }
};

// A button only the mouse presses: Qt's button offers a press that the game's keys never give
// it, and the focus that it hands on at once. Named as any button, by its name or caption.
class MouseOnlyInterface : public QAccessibleWidget {
public:
    explicit MouseOnlyInterface(QWidget *button) : QAccessibleWidget(button, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<QAbstractButton *>(widget())->text();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.focusable = false;
        return s;
    }

    QStringList actionNames() const override { return {}; }
    void doAction(const QString &) override {}
};

// A picture or an image: a graphic, named by its accessible name or else by its tooltip, which
// then is not read a second time as its description.
class GraphicInterface : public QAccessibleWidget {
public:
    explicit GraphicInterface(QWidget *picture)
        : QAccessibleWidget(picture, QAccessible::Graphic) {}

    QString text(QAccessible::Text t) const override {
        const QString named = widget()->accessibleName();
        if (t == QAccessible::Name)
            return named.isEmpty() ? widget()->toolTip() : named;
        if (t == QAccessible::Description && named.isEmpty() &&
            widget()->accessibleDescription().isEmpty())
            return {};
        return QAccessibleWidget::text(t);
    }
};

// An option button is drawn as a toggle button, yet it is one of a group of which at most one is
// down: a radio button. Qt would call a checkable push button a check box. Its one action puts it
// down, as space or Enter does.
class OptionInterface : public QAccessibleWidget {
public:
    explicit OptionInterface(OptionButton *option)
        : QAccessibleWidget(option, QAccessible::RadioButton) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return option()->text();
        return QAccessibleWidget::text(t);
    }

    // The option's group, where it belongs to one.
    QAccessibleInterface *parent() const override {
        if (QButtonGroup *group = option()->group(); qobject_cast<OptionGroup *>(group) != nullptr)
            return QAccessible::queryAccessibleInterface(group);
        return QAccessibleWidget::parent();
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = option()->isChecked();
        s.pressed = option()->isDown();
        return s;
    }

    QStringList actionNames() const override {
        QStringList names;
        if (widget()->isEnabled())
            names << toggleAction();
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &action) override {
        if (action != toggleAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        if (widget()->isEnabled() && !windowIsGone(widget()))
            option()->setChecked(true);
    }

private:
    OptionButton *option() const { return static_cast<OptionButton *>(widget()); }
};

// A label: its text is its name. A caption names its control and is read with it; the caption
// of a control that shows no text of its own (a check box, only as wide as its square) is
// therefore not showing to the screen reader, which would otherwise read it twice as it reviews
// the window: once as the label, once as the control's name.
class LabelInterface : public QAccessibleWidget {
public:
    explicit LabelInterface(QLabel *label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return label()->text();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.offscreen = qobject_cast<const QAbstractButton *>(label()->buddy()) != nullptr;
        return s;
    }

    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override {
        auto all = QAccessibleWidget::relations(match);
        if ((match & QAccessible::Labelled) != 0 && label()->buddy() != nullptr)
            if (QAccessibleInterface *control =
                    QAccessible::queryAccessibleInterface(label()->buddy()))
                all.append({control, QAccessible::Labelled});
        return all;
    }

private:
    QLabel *label() const { return static_cast<QLabel *>(widget()); }
};

// A single-line text box. Qt's own interface reports every character as a text run that ends
// where it starts; Orca cuts the text it reads at the end of the last run, one character short.
// Here the whole text is one run, with no attributes.
class TextBoxInterface : public QAccessibleWidget,
                         public QAccessibleTextInterface,
                         public QAccessibleEditableTextInterface {
public:
    explicit TextBoxInterface(QLineEdit *edit)
        : QAccessibleWidget(edit, QAccessible::EditableText) {}

    void *interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return edit()->text();
        return QAccessibleWidget::text(t);
    }
    void setText(QAccessible::Text t, const QString &text) override {
        if (t == QAccessible::Value && !edit()->isReadOnly())
            edit()->setText(text);
        else
            QAccessibleWidget::setText(t, text);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = edit()->isReadOnly();
        s.editable = !edit()->isReadOnly();
        s.selectableText = true;
        return s;
    }

    // The text interface.
    QString text(int start, int end) const override {
        return edit()->text().mid(start, end - start);
    }
    int characterCount() const override { return int(edit()->text().size()); }
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
    void selection(int index, int *start, int *end) const override {
        *start = *end = 0;
        if (index == 0 && edit()->hasSelectedText()) {
            *start = edit()->selectionStart();
            *end = edit()->selectionEnd();
        }
    }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index == 0)
            edit()->deselect();
    }
    void setSelection(int index, int start, int end) override {
        if (index == 0)
            edit()->setSelection(start, end - start);
    }
    // Where the character stands on the screen, as the box lays its text out (alignment,
    // margins, scrolling): from the point where a click puts the cursor before it to the point
    // where a click puts the cursor after it, which Qt gives to the nearest boundary, so half a
    // character early.
    QRect characterRect(int offset) const override {
        if (offset < 0 || offset >= characterCount())
            return {};
        const int left = offset == 0 ? textStart() : cursorSwitchesTo(offset);
        const int right = cursorSwitchesTo(offset + 1);
        const int lineHeight = edit()->fontMetrics().height();
        const QPoint topLeft(left, (edit()->height() - lineHeight) / 2);
        return {edit()->mapToGlobal(topLeft), QSize(std::max(1, right - left), lineHeight)};
    }
    int offsetAtPoint(const QPoint &point) const override {
        const QPoint local = edit()->mapFromGlobal(point);
        if (!edit()->rect().contains(local) || characterCount() == 0)
            return -1;
        return std::clamp(edit()->cursorPositionAt(local), 0, characterCount() - 1);
    }
    void scrollToSubstring(int start, int) override { edit()->setCursorPosition(start); }
    QString attributes(int, int *start, int *end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

    // The editable text interface, for a box the player may type into.
    void deleteText(int start, int end) override { replaceText(start, end, QString()); }
    void insertText(int offset, const QString &text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString &text) override {
        if (edit()->isReadOnly())
            return;
        edit()->setSelection(start, end - start);
        edit()->insert(text);
    }

private:
    QLineEdit *edit() const { return static_cast<QLineEdit *>(widget()); }

    // The first point of the line, from the left, where a click puts the cursor at the offset or
    // after it.
    int cursorSwitchesTo(int offset) const {
        const int y = edit()->height() / 2;
        int low = 0;
        int high = edit()->width();
        while (low < high) {
            const int middle = (low + high) / 2;
            if (edit()->cursorPositionAt(QPoint(middle, y)) >= offset)
                high = middle;
            else
                low = middle + 1;
        }
        return low;
    }
    // Where the first character begins: as far before the middle of the first character as the
    // second character's middle lies after it.
    int textStart() const {
        const int first = cursorSwitchesTo(1);
        const int second = characterCount() > 1 ? cursorSwitchesTo(2)
                                                : first + edit()->fontMetrics().averageCharWidth();
        return std::max(0, first - (second - first) / 2);
    }
};

// A combo box named by what it is for (its accessible name, else its caption label). Qt's own
// interface on Linux names a combo box by the entry it shows and leaves the purpose to the label
// relation; the game's boxes say both: the name is the purpose, the value the shown text. The
// children are Qt's: the list, then the edit field where there is one.
//
// Over AT-SPI (Qt 6.4) a combo box's value text reaches nobody, and its list has no selection
// interface, so the shown text is also the box's own read-only text: that is where Orca looks for
// the entry of a box without an edit field.
//
// A locked box that shows nothing has nothing to read but its name, which Orca's review of the
// window would read as if the box showed it. Its place is therefore given off the screen while it
// is empty (Orca passes over what lies at negative coordinates): a state would do, but Orca keeps
// a state it once read, and Qt would never tell it that the box is visible again.
class ComboInterface : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ComboInterface(ComboBox *combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

    // A locked box with no text: nothing to read in it.
    static bool showsNothing(const ComboBox *combo) {
        return combo->isLocked() && combo->shownText().isEmpty();
    }

    void *interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The shown text, read-only, with no caret and no selection.
    QString text(int start, int end) const override { return shown().mid(start, end - start); }
    int characterCount() const override { return int(shown().size()); }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    void selection(int, int *start, int *end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    // On the screen, where the box draws it (a screen reader's review of the window goes by it).
    QRect characterRect(int offset) const override {
        const QString text = shown();
        if (offset < 0 || offset >= text.size())
            return {};
        const QRect line = shownLine();
        const QFontMetrics metrics(combo()->font());
        const int left = metrics.horizontalAdvance(text.left(offset));
        return {line.left() + left, line.top(), metrics.horizontalAdvance(text.at(offset)),
                line.height()};
    }
    int offsetAtPoint(const QPoint &point) const override {
        for (int i = 0; i < characterCount(); ++i)
            if (characterRect(i).contains(point))
                return i;
        return -1;
    }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int *start, int *end) const override {
        *start = 0;
        *end = characterCount();
        Q_UNUSED(offset);
        return {};
    }

    int childCount() const override { return combo()->lineEdit() != nullptr ? 2 : 1; }

    QAccessibleInterface *child(int index) const override {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(combo()->view());
        if (index == 1 && combo()->lineEdit() != nullptr)
            return QAccessible::queryAccessibleInterface(combo()->lineEdit());
        return nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override {
        if (child == nullptr)
            return -1;
        if (child->object() == combo()->view())
            return 0;
        if (combo()->lineEdit() != nullptr && child->object() == combo()->lineEdit())
            return 1;
        return -1;
    }

    QAccessibleInterface *childAt(int x, int y) const override {
        const QLineEdit *edit = combo()->lineEdit();
        if (edit != nullptr && edit->isVisible() &&
            edit->rect().contains(edit->mapFromGlobal(QPoint(x, y))))
            return child(1);
        return nullptr;
    }

    // The edit field takes the keys of a box that has one, so it is where the focus reads.
    QAccessibleInterface *focusChild() const override {
        return combo()->lineEdit() != nullptr ? child(1) : nullptr;
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return combo()->shownText();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        const bool opens = !combo()->isLocked() && combo()->lineEdit() != nullptr;
        s.expandable = opens;
        s.expanded = opens && combo()->view()->isVisible();
        s.editable = combo()->lineEdit() != nullptr && !combo()->isLocked();
        s.readOnly = combo()->isLocked();
        return s;
    }

    QRect rect() const override {
        if (showsNothing(combo()))
            return {-1, -1, 0, 0};
        return QAccessibleWidget::rect();
    }

    QStringList actionNames() const override {
        QStringList names;
        if (state().expandable && widget()->isEnabled())
            names << showMenuAction();
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &action) override {
        if (action == showMenuAction()) {
            if (widget()->isEnabled() && !windowIsGone(widget()))
                combo()->showPopup(); // a locked or simple box refuses, as to the mouse
            return;
        }
        QAccessibleWidget::doAction(action);
    }

private:
    ComboBox *combo() const { return static_cast<ComboBox *>(widget()); }
    QString shown() const { return combo()->shownText(); }
    // The line of the shown text, on the screen: the edit field, or where a simple box draws it.
    QRect shownLine() const {
        const QWidget *edit = combo()->lineEdit();
        const QRect local = edit != nullptr ? edit->geometry() : combo()->shownTextRect();
        return {combo()->mapToGlobal(local.topLeft()), local.size()};
    }
};

template <typename T> bool is(const QString &className) {
    return className == QLatin1String(T::staticMetaObject.className());
}

// Asked for each class of an object from the most derived one up, so each interface serves the
// class it names and everything derived from it that has none of its own.
QAccessibleInterface *gameInterface(const QString &className, QObject *object) {
    if (is<OptionGroup>(className))
        return new GroupInterface(static_cast<OptionGroup *>(object));
    if (is<AnnouncementArea>(className))
        return new StatusLineInterface(static_cast<AnnouncementArea *>(object));
    auto *widget = qobject_cast<QWidget *>(object);
    if (widget == nullptr)
        return nullptr;
    if (is<MouseOnlyButton>(className))
        return new MouseOnlyInterface(widget);
    if (is<FixedWindow>(className))
        return new WindowInterface(widget);
    if (is<OptionButton>(className))
        return new OptionInterface(static_cast<OptionButton *>(widget));
    if (is<ComboBox>(className))
        return new ComboInterface(static_cast<ComboBox *>(widget));
    if (is<TextBox>(className))
        return new TextBoxInterface(static_cast<QLineEdit *>(widget));
    if (is<Label>(className))
        return new LabelInterface(static_cast<QLabel *>(widget));
    if (is<PictureBox>(className) || is<ImageBox>(className))
        return new GraphicInterface(widget);
    if (is<ShapeOutline>(className))
        return new QAccessibleWidget(widget, QAccessible::Canvas);
    if (is<Announcement>(className))
        return new NotificationInterface(static_cast<Announcement *>(widget));
    if (is<LineShape>(className))
        return new QAccessibleWidget(widget, QAccessible::Separator);
    return nullptr;
}

void tellTheScreenReader(QAccessibleEvent *event);

// Orca keeps the state it first read of each control and learns only "showing" of it later: a
// control it first read while hidden would stay invisible to it once shown. So before the first
// focus of a window is told, each control the window shows tells that it is showing, and Orca
// reads them all as they are.
void introduceTheWindowOf(QObject *object) {
    static constexpr char introduced[] = "pultokrat_introducedToTheScreenReader";
    auto *control = qobject_cast<QWidget *>(object);
    QWidget *window = control != nullptr ? control->window() : nullptr;
    if (window == nullptr || window->property(introduced).toBool())
        return;
    window->setProperty(introduced, true);
    for (QWidget *child : window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (!child->isVisible() || qobject_cast<Announcement *>(child) != nullptr)
            continue;
        QAccessibleEvent shown(child, QAccessible::ObjectShow);
        tellTheScreenReader(&shown);
    }
}

// Runs only while a screen reader listens (Qt calls it for no event otherwise). Qt's platform
// bridge is reached by handing the event on with no handler installed.
void tellTheScreenReader(QAccessibleEvent *event) {
    if (!reachesTheScreenReader(event))
        return;
    if (event->type() == QAccessible::Focus)
        introduceTheWindowOf(event->object());
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(tellTheScreenReader);
}

} // namespace

bool reachesTheScreenReader(QAccessibleEvent *event) {
    switch (event->type()) {
    case QAccessible::ObjectShow: {
        QAccessibleInterface *iface = event->accessibleInterface();
        return iface == nullptr || !iface->state().offscreen;
    }
    case QAccessible::TextSelectionChanged: {
        const auto *box = qobject_cast<const TextBox *>(event->object());
        return box == nullptr || !box->isTakingFocus();
    }
    default:
        return true;
    }
}

// The factory installed last is asked first, so these come before Qt's own.
void installAccessibleInterfaces() {
    QAccessible::installFactory(gameInterface);
    QAccessible::installUpdateHandler(tellTheScreenReader);
}

Q_COREAPP_STARTUP_FUNCTION(installAccessibleInterfaces)
