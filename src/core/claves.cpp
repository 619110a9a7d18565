/*
 * Wraps libsodium's password hashing. CifrarClave makes a crypto_pwhash_str string, VerificarClave
 * checks a password against one, and ComprobarClaveGuardada also accepts a stored clear password.
 * Each path that reaches libsodium runs IniciarSodio first. The file-wide costoMinimo flag picks
 * the cost limits for later hashes.
 */
#include "core/claves.h"

#include <sodium.h>
#include <stdexcept>

namespace pluva {
namespace {
bool costoMinimo = false;

void IniciarSodio() {
    // The function-local static runs sodium_init once, even across threads. A failed init stays
    // failed, and every later call throws.
    static const bool listo = sodium_init() >= 0;
    if (!listo) throw std::runtime_error("No se pudo iniciar libsodium");
}
} // namespace

void UsarCostoMinimoClaves(bool minimo) { costoMinimo = minimo; }

QString CifrarClave(const QString& clave) {
    IniciarSodio();
    const QByteArray texto = clave.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    // The hash string records its own limits, so a hash made at minimum cost still verifies after
    // costoMinimo changes.
    const unsigned long long ops = costoMinimo ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
    const size_t mem = costoMinimo ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
    if (crypto_pwhash_str(hash, texto.constData(), static_cast<unsigned long long>(texto.size()), ops, mem) != 0)
        throw std::runtime_error("No hay memoria para cifrar la contraseña");
    return QString::fromLatin1(hash);
}

bool VerificarClave(const QString& clave, const QString& hash) {
    // Text that is not a hash is rejected before it reaches libsodium.
    if (!EsClaveCifrada(hash)) return false;
    IniciarSodio();
    const QByteArray texto = clave.toUtf8();
    const QByteArray h = hash.toLatin1();
    return crypto_pwhash_str_verify(h.constData(), texto.constData(), static_cast<unsigned long long>(texto.size())) == 0;
}

bool ComprobarClaveGuardada(const QString& escrita, const QString& guardada) {
    if (EsClaveCifrada(guardada)) return VerificarClave(escrita, guardada);
    IniciarSodio();
    const QByteArray a = escrita.toUtf8();
    const QByteArray b = guardada.toUtf8();
    // An empty typed password never matches. Lengths are compared first because sodium_memcmp
    // compares equal-length buffers, and that length test itself is not constant time.
    if (a.isEmpty() || a.size() != b.size()) return false;
    return sodium_memcmp(a.constData(), b.constData(), static_cast<size_t>(a.size())) == 0;
}

bool EsClaveCifrada(const QString& texto) {
    // The length bound keeps the string, plus its terminating NUL, within the buffer size
    // libsodium uses.
    return texto.startsWith(QLatin1String("$argon2")) && texto.size() < crypto_pwhash_STRBYTES;
}

} // namespace pluva
