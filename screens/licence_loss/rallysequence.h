// The rally sequence of Form5: its three states, each known by the caption of Command2.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringView>

#include <array>
#include <optional>

namespace licence_loss {

enum class RallyState { Rally, CourtLost, Farewell };

struct RallyStateTexts {
    RallyState state;
    QStringView caption; // of Command2; the screen compares against it, so it is the state itself
    QStringView tooltip; // of Command2
};

// In the order of the sequence; the first caption is the one Command2 has when Form5 opens.
inline constexpr std::array<RallyStateTexts, 3> rallyStates = {{
    {RallyState::Rally, u"А может, просто возьмём и отсудим лицензию обратно ?",
     u"Вот и адвокаты подзаработают ..."},
    {RallyState::CourtLost, u"Легальные средства борьбы за правду исчерпаны. Ну что, в подполье ?",
     u"Смело-о-о мы в бой пойдём ..."},
    {RallyState::Farewell, u"В подполье - так в подполье ... Прощайте !",
     u"Подпольщику - подпольщиково ..."},
}};

constexpr const RallyStateTexts &rallyTexts(RallyState state) {
    return rallyStates[static_cast<std::size_t>(state)];
}

// The state whose caption is exactly this text, character by character; none for any other text.
inline std::optional<RallyState> rallyStateOf(QStringView caption) {
    for (const RallyStateTexts &entry : rallyStates)
        if (caption == entry.caption)
            return entry.state;
    return std::nullopt;
}

} // namespace licence_loss
