// Single-line text boxes; a locked one is read-only without looking disabled.
#pragma once

#include <QLineEdit>

class TextBox : public QLineEdit {
    Q_OBJECT

public:
    TextBox(bool locked, QWidget *parent = nullptr);
    bool isLocked() const { return isReadOnly(); }
    // A text set by the game reads from its start, however long; QLineEdit would show its end.
    void setText(const QString &text);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};
