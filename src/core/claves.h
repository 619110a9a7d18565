#pragma once
// Passwords are never stored or compared in clear: each is kept as a salted hash made by
// a standard password-hashing function (libsodium's crypto_pwhash_str).
#include <QString>

namespace pluva {

// The salted hash to store for `clave`.
QString CifrarClave(const QString& clave);
// True when `clave` matches the stored hash; false for anything that is not a hash.
bool VerificarClave(const QString& clave, const QString& hash);
// Checks a typed password against what a user row holds: a salted hash or, in a database
// written by a version older than 19 (before its upgrade), the password in clear. A clear
// one is compared in constant time, and the caller must replace it by its hash at once.
bool ComprobarClaveGuardada(const QString& escrita, const QString& guardada);
// True when `texto` looks like a hash made by CifrarClave.
bool EsClaveCifrada(const QString& texto);
// The longest password the login's box takes. A box that asks the password of an account whose
// only way in is the login (the installation account's) takes no more.
inline constexpr int LargoMaximoClave = 10;
// Lowers the hashing cost to the minimum (tests only: keeps many logins fast).
void UsarCostoMinimoClaves(bool minimo);

} // namespace pluva
