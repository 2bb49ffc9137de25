// Control construction shared by every screen.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls.h"

#include "assets.h"
#include "fixedwindow.h"

namespace {

// The name a screen reader says for the control. A combo box's edit field and list carry it too,
// so the focus arriving in the edit field reads the same name.
void setAccessibleNameOf(QWidget *control, const QString &name) {
    control->setAccessibleName(name);
    if (auto *combo = qobject_cast<QComboBox *>(control)) {
        if (combo->lineEdit() != nullptr)
            combo->lineEdit()->setAccessibleName(name);
        combo->view()->setAccessibleName(name);
    }
}

// The label beside a control is its caption: its text names the control, and the screen reader
// is told that the label labels it (Qt's buddy).
void setCaptionLabel(QLabel *label, QWidget *control) {
    // The buddy gives the label relation; the name is set too, since Qt's buttons name themselves
    // by their own caption before they look for a buddy.
    label->setBuddy(control);
    setAccessibleNameOf(control, label->text());
}

template <typename W> W *place(W *widget, const char *name, twips::Rect where) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(twips::rect(where));
    widget->show(); // visible with its screen, also when a control is added to a shown screen
    return widget;
}

void applyFont(QWidget *widget, const std::optional<DesignFont> &font) {
    if (font)
        setDesignFont(widget, *font);
}

void applyAccessibleName(QWidget *widget, const QString &name) {
    if (!name.isEmpty())
        setAccessibleNameOf(widget, name);
}

} // namespace

PushButton *makeButton(QWidget *screen, const ButtonSetup &setup) {
    auto *button = place(setup.mouseOnly ? new MouseOnlyButton(screen) : new PushButton(screen),
                         setup.name, setup.place);
    button->setText(setup.caption);
    applyFont(button, setup.font);
    if (!setup.tooltip.isEmpty())
        button->setToolTip(setup.tooltip);
    if (setup.leavesScreen)
        setLeavesWindow(button);
    applyAccessibleName(button, setup.accessibleName);
    button->setAccessibleDescription(setup.accessibleDescription);
    return button;
}

OptionButton *makeOption(QWidget *screen, const ButtonSetup &setup) {
    auto *button = place(new OptionButton(screen), setup.name, setup.place);
    button->setText(setup.caption);
    applyFont(button, setup.font);
    if (!setup.tooltip.isEmpty())
        button->setToolTip(setup.tooltip);
    applyAccessibleName(button, setup.accessibleName);
    return button;
}

Label *makeLabel(QWidget *screen, const LabelSetup &setup) {
    auto *label = place(new Label(screen), setup.name, setup.place);
    label->setText(setup.text);
    label->setWordWrap(setup.wrap);
    label->setAlignment(setup.align | Qt::AlignTop);
    applyFont(label, setup.font);
    label->setOpaque(setup.opaque);
    if (!setup.wrap)
        label->fitOnOneLine();
    if (setup.color) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, *setup.color);
        label->setPalette(p);
    }
    label->lower(); // labels lie beneath buttons and pictures
    if (setup.captionOf != nullptr)
        setCaptionLabel(label, setup.captionOf);
    return label;
}

ComboBox *makeCombo(QWidget *screen, const ComboSetup &setup) {
    auto *combo = place(new ComboBox(setup.style, setup.sorted, setup.locked, screen), setup.name,
                        setup.place);
    applyFont(combo, setup.font);
    combo->addEntries(setup.entries);
    combo->setShownText(QString());
    applyAccessibleName(combo, setup.accessibleName);
    return combo;
}

TextBox *makeText(QWidget *screen, const TextSetup &setup) {
    auto *text = place(new TextBox(setup.locked, screen), setup.name, setup.place);
    text->setText(setup.text);
    text->setAlignment(setup.align | Qt::AlignVCenter);
    applyFont(text, setup.font);
    if (!setup.tooltip.isEmpty())
        text->setToolTip(setup.tooltip);
    applyAccessibleName(text, setup.accessibleName);
    return text;
}

CheckBox *makeCheck(QWidget *screen, const CheckSetup &setup) {
    return place(new CheckBox(screen), setup.name, setup.place);
}

PictureBox *makePicture(QWidget *screen, const PictureSetup &setup) {
    auto *picture = place(new PictureBox(screen), setup.name, setup.place);
    picture->setPicture(assetPicture(setup.asset, setup.pictureSize));
    if (!setup.tooltip.isEmpty())
        picture->setToolTip(setup.tooltip);
    applyAccessibleName(picture, setup.accessibleName);
    return picture;
}

ImageBox *makeImage(QWidget *screen, const PictureSetup &setup) {
    auto *image = place(new ImageBox(screen), setup.name, setup.place);
    image->setPicture(assetPicture(setup.asset, setup.pictureSize));
    applyAccessibleName(image, setup.accessibleName);
    image->setAccessibleDescription(setup.accessibleDescription);
    return image;
}

ListBox *makeList(QWidget *screen, const ListSetup &setup) {
    auto *list = place(new ListBox(screen), setup.name, setup.place);
    applyFont(list, setup.font);
    applyAccessibleName(list, setup.accessibleName);
    return list;
}

ShapeOutline *makeOutline(QWidget *screen, const char *name, twips::Rect where,
                          const QString &accessibleName) {
    auto *shape = place(new ShapeOutline(screen), name, where);
    shape->lower();
    applyAccessibleName(shape, accessibleName);
    return shape;
}

LineShape *makeLine(QWidget *screen, const char *name, int left, int top, int width) {
    auto *line = new LineShape(screen);
    line->setObjectName(QString::fromLatin1(name));
    line->setGeometry(twips::toPixels(left), twips::toPixels(top), twips::toPixels(width), 1);
    line->lower();
    line->show();
    return line;
}

Timer *makeTimer(QWidget *screen, const char *name, int intervalMs) {
    auto *timer = new Timer(intervalMs, screen);
    timer->setObjectName(QString::fromLatin1(name));
    return timer;
}

void setTabOrder(std::initializer_list<QWidget *> order) {
    // Labels and lines in the design's tab order take no focus; Qt would drop the links around
    // them, so they are skipped and their neighbours joined.
    QWidget *previous = nullptr;
    for (QWidget *widget : order) {
        if (widget->focusPolicy() == Qt::NoFocus)
            continue;
        if (previous != nullptr)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}
