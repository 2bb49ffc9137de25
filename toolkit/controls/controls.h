// Building a screen's controls from table rows: name, caption, twips place, font, tooltip, and
// the name a screen reader says where the caption does not tell what a control is for.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "checkbox.h"
#include "combobox.h"
#include "fonts.h"
#include "label.h"
#include "listbox.h"
#include "optionbutton.h"
#include "picturebox.h"
#include "pushbutton.h"
#include "shapes.h"
#include "textbox.h"
#include "timer.h"
#include "twips.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <optional>

struct ButtonSetup {
    const char *name;
    QString caption;
    twips::Rect place;
    std::optional<DesignFont> font = {};
    QString tooltip = {};
    // The button's action leaves its screen (a passage or the program's end): the focus handed on
    // by a disabled control never lands on it (setLeavesWindow).
    bool leavesScreen = false;
    QString accessibleName = {};        // instead of the caption
    QString accessibleDescription = {}; // how it is used, where that is not what the keys do
    bool mouseOnly = false;             // no key and no screen reader presses it (MouseOnlyButton)
};

struct LabelSetup {
    const char *name;
    QString text;
    twips::Rect place;
    std::optional<DesignFont> font = {};
    Qt::Alignment align = Qt::AlignLeft;
    bool wrap = true;
    bool opaque = false;
    std::optional<QColor> color = {};
    // The control beside it that this label is the caption of: the label's text is its name
    // for a screen reader (setCaptionLabel).
    QWidget *captionOf = nullptr;
};

struct ComboSetup {
    const char *name;
    twips::Rect place;
    ComboStyle style = ComboStyle::DropDown;
    bool sorted = false;
    bool locked = false;
    QStringList entries = {};
    std::optional<DesignFont> font = {};
    QString accessibleName = {}; // what the box is for; never the entry it shows
};

struct TextSetup {
    const char *name;
    QString text;
    twips::Rect place;
    bool locked = false;
    Qt::Alignment align = Qt::AlignLeft;
    QString tooltip = {};
    std::optional<DesignFont> font = {};
    QString accessibleName = {}; // what the box holds
};

struct CheckSetup {
    const char *name;
    twips::Rect place;
};

struct PictureSetup {
    const char *name;
    QString asset;     // SVG in the resources, drawn at its natural size
    QSize pictureSize; // pixels
    twips::Rect place;
    QString tooltip = {};
    QString accessibleName = {}; // what the picture shows; a picture box's tooltip stands for it
    QString accessibleDescription = {}; // how it is used
};

struct ListSetup {
    const char *name;
    twips::Rect place;
    std::optional<DesignFont> font = {};
    QString accessibleName = {};
};

PushButton *makeButton(QWidget *screen, const ButtonSetup &setup);
OptionButton *makeOption(QWidget *screen, const ButtonSetup &setup);
Label *makeLabel(QWidget *screen, const LabelSetup &setup);
ComboBox *makeCombo(QWidget *screen, const ComboSetup &setup);
TextBox *makeText(QWidget *screen, const TextSetup &setup);
CheckBox *makeCheck(QWidget *screen, const CheckSetup &setup);
PictureBox *makePicture(QWidget *screen, const PictureSetup &setup);
ImageBox *makeImage(QWidget *screen, const PictureSetup &setup);
ListBox *makeList(QWidget *screen, const ListSetup &setup);
// An outline framing an area of the screen; the accessible name says what the area is.
ShapeOutline *makeOutline(QWidget *screen, const char *name, twips::Rect place,
                          const QString &accessibleName);
// A horizontal line from (left, top) over the given width.
LineShape *makeLine(QWidget *screen, const char *name, int left, int top, int width);
Timer *makeTimer(QWidget *screen, const char *name, int intervalMs);

// The tab order: each widget after the one before it.
void setTabOrder(std::initializer_list<QWidget *> order);
