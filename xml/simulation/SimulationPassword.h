#pragma once
// The stored form of a simulation password. A password only marks a
// simulation as locked: the program never asks for it and never compares it,
// so it is kept as a salted one-way hash wherever a simulation is written:
// "pbkdf2-sha256$<iterations>$<salt, 32 hex digits>$<key, 64 hex digits>",
// PBKDF2-HMAC-SHA256 from OpenSSL's libcrypto. A clear value read from a file
// written before (they held it in the clear) stays as read in memory; it is
// hashed when the simulation is written again.
#include <cstdint>
#include <string>

// PBKDF2-HMAC-SHA256 of the password and salt with that many iterations: the
// derived key of keyBytes bytes, as lower-case hex. std::runtime_error when
// the library fails.
std::string Pbkdf2Sha256Hex(const std::string& password, const std::string& salt, std::uint32_t iterations,
                            std::size_t keyBytes);

// The text has the stored form above.
bool IsSimulationPasswordHash(const std::string& text);

// The clear password hashed with a fresh random salt.
std::string HashSimulationPassword(const std::string& clear);

// What a simulation writer stores: the empty password stays empty (no lock),
// a stored hash stays as it is, any other value is hashed.
std::string StoredSimulationPassword(const std::string& password);
