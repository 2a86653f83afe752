#pragma once

// What the app asks of the game client above it: the versions of the app that the server recommends and requires,
// whose reply the client hands to `GameApp::HandleVersionCheckData`. The app owns this, so that it includes nothing of
// the client; the game client answers it, and sets itself up as the answer as the program starts. A question with
// nobody to answer it is a fault, and throws.
namespace tsr::app_server {

// False, with nothing asked, while no game client is in the scenes.
bool RequestVersions();
void SetAnswer(bool (*requestVersions)());

}  // namespace tsr::app_server
