#pragma once
// Whether a write waits until it is on disk. A player's files do; the files of a folder made for
// one run and removed after it (a walkthrough's scratch folder) have nothing to lose in a crash.

namespace marble::engine {

enum class StoreDurability { Durable, Throwaway };

}  // namespace marble::engine
