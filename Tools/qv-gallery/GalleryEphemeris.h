#pragma once

namespace Qv::Tools::Gallery {

// Readies the ephemeris as the program does at start-up (the data folder beside the program and
// a warm worker pool), once per process however many pages need it.
void StartEphemeris();

} // namespace Qv::Tools::Gallery
