// Check boxes whose click action runs exactly when their value changes.
#pragma once

#include <QCheckBox>

class CheckBox : public QCheckBox {
    Q_OBJECT

public:
    explicit CheckBox(QWidget *parent = nullptr);

    bool value() const { return isChecked(); }
    // Setting a different value runs the click action; setting the same value runs nothing.
    void setValue(bool checked) { setChecked(checked); }

signals:
    void valueChanged(bool checked);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};
