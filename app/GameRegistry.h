// What the folders below call up into, registered once at start-up (the delegate's launch; test
// fixtures call it too): the Java side's callbacks, the platform bridge, the navigator's screens,
// the managers' sections of the stored state, the side panels, buttons and dialogs that the
// framework shows but folders above it build, and the views that rewarded videos and the
// promotion reach. Registering again replaces what was registered.
#pragma once

void registerGame();
