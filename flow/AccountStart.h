#pragma once
// How a scene that opens the game's account (the title, the lobby) gets it: the save file's
// account, or, when there is none or it could not be read and was moved aside, a new guest
// account saved at once. A file that could be neither read nor moved aside is never saved over.

namespace platform {
class Engine;
}  // namespace platform

void LoadOrCreateAccount(platform::Engine& engine);
