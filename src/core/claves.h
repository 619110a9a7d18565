#pragma once
// Passwords are never stored or compared in clear: each is kept as a salted hash made by
// a standard password-hashing function (libsodium's crypto_pwhash_str).
#include <QString>

namespace pluva {

// The salted hash to store for `clave`.
QString CifrarClave(const QString& clave);
// True when `clave` matches the stored hash; false for anything that is not a hash.
bool VerificarClave(const QString& clave, const QString& hash);
// True when `texto` looks like a hash made by CifrarClave.
bool EsClaveCifrada(const QString& texto);
// Lowers the hashing cost to the minimum (tests only: keeps many logins fast).
void UsarCostoMinimoClaves(bool minimo);

} // namespace pluva
