// The ratings screen: a random programme, an invented rating and share, a critic's verdict.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "screenwindow.h"

class ComboBox;
class PushButton;
class TextBox;

class Form7 : public ScreenWindow {
    Q_OBJECT

public:
    explicit Form7(ScreenHost &host);

    void load() override;

private:
    void findRatingAndShare();
    void askTheCritics();
    void closeRatings();

    ComboBox *m_programmes = nullptr;
    TextBox *m_rating = nullptr;
    TextBox *m_share = nullptr;
    PushButton *m_findRating = nullptr;
    ComboBox *m_lowShareRemarks = nullptr;
    ComboBox *m_highShareRemarks = nullptr;
    PushButton *m_askCritics = nullptr;
    PushButton *m_close = nullptr;
};
