// Between the model and the real screens: the events that the controls report, gathered for the
// model, and the comparison of what the model expects with what the screens show.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gamemodel.h"

#include <QObject>
#include <QPointer>

#include <vector>

class Shell;
class ScreenWindow;

namespace model {

struct Record {
    Event event;
    QPointer<ScreenWindow> window;
};

// Listens to the controls of every screen that is shown, from its first showing on. The tester's
// own slots run after the screens' actions, so an action pressed from code inside another one is
// recorded before the action that pressed it.
class EventRecorder : public QObject {
public:
    EventRecorder();
    ~EventRecorder() override;

    void add(Record record) { m_records.push_back(std::move(record)); }
    std::vector<Record> take();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void hook(ScreenWindow *screen);
    std::vector<Record> m_records;
};

// Whether the record at `i` is a press from code made by the action recorded right after it: the
// model works those out itself from the action that made them.
bool pressedFromCode(const std::vector<Record> &records, std::size_t i);

// What the screens show that the model does not expect, each as a line.
QStringList differences(const GameModel &model, const Shell &shell, bool programEnded,
                        int pressCount);

} // namespace model
