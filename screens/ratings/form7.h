// The ratings screen: a random programme, an invented rating and share, a critic's verdict.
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

    ComboBox *m_combo1 = nullptr;
    TextBox *m_text2 = nullptr;
    TextBox *m_text3 = nullptr;
    PushButton *m_command1 = nullptr;
    ComboBox *m_combo2 = nullptr;
    ComboBox *m_combo3 = nullptr;
    PushButton *m_command2 = nullptr;
    PushButton *m_command3 = nullptr;
};
