// The investor hunt: offers of an investor and an amount, the jumping money bag, the capital.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls.h"
#include "screenwindow.h"

class Form6 : public ScreenWindow {
    Q_OBJECT

public:
    explicit Form6(ScreenHost &host);

    void load() override;

private:
    void goToMarket();
    void goToRally();
    void startHunt();
    void letInvestorGo();
    void resetCapital();
    void moveBag();
    void catchBag();
    void goToLicenceChase();

    void makeOffer();
    void addListHeading();

    ShapeOutline *m_field;
    ImageBox *m_bag;
    ListBox *m_shareholderList;
    Label *m_instructions;
    TextBox *m_capital;
    Label *m_capitalCaption;
    ComboBox *m_shareholders;
    Label *m_shareholdersCaption;
    PushButton *m_reset;
    ComboBox *m_investors;
    ComboBox *m_amounts;
    Label *m_offerCaption;
    PushButton *m_hunt;
    PushButton *m_letGo;
    PushButton *m_market;
    PushButton *m_rally;
    Timer *m_bagTimer;
};
