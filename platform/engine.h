#pragma once
// The game's view of the 2D game engine: scenes and objects, components and their lifecycle,
// routines, deferred calls, input, contacts, camera, sprites, interface elements, sound, particle
// effects, time and platform queries. Game code includes this header and nothing of the engine's
// front ends.

#include "platform/engine/action.h"
#include "platform/engine/application.h"
#include "platform/engine/assets.h"
#include "platform/engine/async_operation.h"
#include "platform/engine/audio.h"
#include "platform/engine/camera.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/particles.h"
#include "platform/engine/physics2d.h"
#include "platform/engine/reflection.h"
#include "platform/engine/renderer.h"
#include "platform/engine/routine.h"
#include "platform/engine/runtime.h"
#include "platform/engine/scene.h"
#include "platform/engine/trace.h"
#include "platform/engine/ui.h"

namespace marble {
using namespace marble::engine;  // the game speaks the engine's vocabulary directly
}
