#pragma once

namespace tsr {

// The older tutorial of one mission.
class MissionFTUE {};

// How far that tutorial has come.
class MissionFTUEInfo {};

// One of its scripted turns.
class MissionFTUETurn {};

// What the older tutorial does when a screen opens.
class OutsideFTUEEvent {};

// A task of the older tutorial outside of missions.
class OutsideFTUETask {};

}  // namespace tsr
