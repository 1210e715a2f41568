#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// The run-length code of icns colour and alpha planes (is32, il32, ih32, it32, ic04, ic05): a
// control byte below 0x80 is followed by that many plus one bytes as they are; from 0x80 it is
// followed by one byte repeated that many minus 125 times.

// Unpacks one plane of `pixels` bytes from data[*at..size) into every fourth byte of `rgba`,
// moving *at past it. False with *error set ("PLANES run short: …", PLANES as `planes` names
// them) when the data ends first or a run would spill past the plane.
bool UnpackIcnsPlane(const uint8_t* data, size_t size, size_t* at, uint32_t pixels, uint8_t* rgba,
                     const std::string& planes, std::string* error);
