#pragma once
// The receipt reader's one engine thread, made to hold in this program. The engine's thread team
// (libgomp) is loaded with Qt's core (libQt6Core → libb2 → libgomp) and reads OMP_THREAD_LIMIT once,
// while the libraries initialise: a limit set anywhere in the program is too late for it. So
// without a limit in its environment the program starts itself again, the same process with the
// same arguments, with the limit set, before anything else is done. A limit the environment names
// is kept as it is.
namespace brakvo::host {

// Returns only when the limit is in the environment, or when the program could not be started
// again (the readings then run with the engine's own team, as before).
void startMedOcrTraadgrense(char** argv);

}  // namespace brakvo::host
