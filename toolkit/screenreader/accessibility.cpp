// The game's accessible interfaces, and the factory that hands them to Qt.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibility.h"

#include "announcement.h"
#include "combobox.h"
#include "fixedwindow.h"
#include "optionbutton.h"
#include "picturebox.h"
#include "pushbutton.h"
#include "shapes.h"
#include "textbox.h"

#include <QAbstractItemView>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QCoreApplication>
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

// What a player reads on a window besides its controls, in reading order (top to bottom, then
// left to right): the labels that are no control's caption, and the locked text boxes, each after
// its name. Captions are read with their controls.
QString textsOfWindow(const QWidget *window) {
    struct Piece {
        QPoint at;
        QString text;
    };
    QList<Piece> pieces;
    for (const QWidget *child : window->findChildren<QWidget *>()) {
        if (!child->isVisibleTo(window))
            continue;
        QString text;
        if (const auto *label = qobject_cast<const QLabel *>(child);
            label != nullptr && label->buddy() == nullptr)
            text = label->text().simplified();
        else if (const auto *box = qobject_cast<const TextBox *>(child);
                 box != nullptr && box->isLocked() && !box->text().trimmed().isEmpty())
            text = withName(box, box->text().simplified());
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
// reader reads a dialog's labels as it opens, and of a frame only its name and description: a
// frame's description is what the window shows besides its controls, as it shows it now.
class WindowInterface : public QAccessibleWidget {
public:
    explicit WindowInterface(QWidget *window) : QAccessibleWidget(window, QAccessible::Window) {}

    QAccessible::Role role() const override {
        return widget()->windowType() == Qt::Dialog ? QAccessible::Dialog : QAccessible::Window;
    }

    // Qt's children, except that the buttons of an option group stand together as their group,
    // where the first of them is.
    int childCount() const override { return int(children().size()); }

    QAccessibleInterface *child(int index) const override { return interfaceAt(children(), index); }

    int indexOfChild(const QAccessibleInterface *child) const override {
        return child == nullptr ? -1 : int(children().indexOf(child->object()));
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Description && role() == QAccessible::Window &&
            widget()->accessibleDescription().isEmpty())
            return textsOfWindow(widget());
        return QAccessibleWidget::text(t);
    }

private:
    QList<QObject *> children() const {
        QList<QObject *> all;
        for (int i = 0; i < QAccessibleWidget::childCount(); ++i) {
            QAccessibleInterface *iface = QAccessibleWidget::child(i);
            QObject *object = iface != nullptr ? iface->object() : nullptr;
            if (auto *option = qobject_cast<OptionButton *>(object);
                option != nullptr && qobject_cast<OptionGroup *>(option->group()) != nullptr)
                object = option->group();
            if (object != nullptr && !all.contains(object))
                all << object;
        }
        return all;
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

// A combo box named by what it is for (its accessible name, else its caption label). Qt's own
// interface on Linux names a combo box by the entry it shows and leaves the purpose to the label
// relation; the game's boxes say both: the name is the purpose, the value the shown text. The
// children are Qt's: the list, then the edit field where there is one.
//
// Over AT-SPI (Qt 6.4) a combo box's value text reaches nobody, and its list has no selection
// interface, so the shown text is also the box's own read-only text: that is where Orca looks for
// the entry of a box without an edit field.
class ComboInterface : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ComboInterface(ComboBox *combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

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
    if (is<PictureBox>(className) || is<ImageBox>(className))
        return new GraphicInterface(widget);
    if (is<ShapeOutline>(className))
        return new QAccessibleWidget(widget, QAccessible::Canvas);
    if (is<Announcement>(className))
        return new QAccessibleWidget(widget, QAccessible::Notification);
    if (is<LineShape>(className))
        return new QAccessibleWidget(widget, QAccessible::Separator);
    return nullptr;
}

} // namespace

// The factory installed last is asked first, so these come before Qt's own.
void installAccessibleInterfaces() {
    QAccessible::installFactory(gameInterface);
}

Q_COREAPP_STARTUP_FUNCTION(installAccessibleInterfaces)
