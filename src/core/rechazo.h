#pragma once
// One way to refuse. A data module or a domain routine that will not do what it was asked
// (a date before the newest ledger row, a document number taken meanwhile, a lot left
// without balance, a file that is not what it claims) never speaks to the user: it returns
// a Rechazo, or throws one from inside its save, and the window shows it once the
// transaction has ended (ui/trabajo.h does that for every Trabajo).
//
//     // data module: a check returns its refusal, a save throws it (rolled back whole)
//     std::optional<Rechazo> VerificarDocumento(Conexion& db, const QString& doc) {
//         if (DocumentoUsado(db, doc))
//             return Rechazo(QStringLiteral("Este documento ya fue registrado."), TipoRechazo::Advertencia,
//                            QStringLiteral("TxtDoc"));
//         return std::nullopt;
//     }
//     void Guardar(Conexion& db, const Documento& d) {
//         Transaccion t(db);
//         LanzarSiRechazo(VerificarDocumento(db, d.numero));
//         ...
//         t.Confirmar();
//     }
//
//     // window: Trabajo shows the refusal (its kind's box) and focuses TxtDoc
//     if (!Trabajo(this).Ocupado().Ejecutar([&](Conexion& db) { Guardar(db, documento); })) return;
//
// A refusal is a value (copy it, keep it, compare its fields in a test) and an exception.
// Its text may be one of the short codes of core/mensajes.h ("ACError" …).
#include <QString>
#include <exception>
#include <optional>
#include <string>

namespace pluva {

// How the refusal is shown: the message box's kind.
enum class TipoRechazo {
    Advertencia,  // a warning: the user can mend what was typed or chosen
    Error,        // critical: what the database holds changed under the window, or a fault
    Informacion,  // information: nothing to mend, nothing was done
};

class Rechazo : public std::exception {
public:
    explicit Rechazo(QString mensaje, TipoRechazo tipo = TipoRechazo::Advertencia, QString campo = {});

    // The text shown (or one of the short codes).
    const QString& Mensaje() const { return mensaje_; }
    TipoRechazo Tipo() const { return tipo_; }
    // The objectName of the control concerned ("TxtDoc"), "" when none: the window
    // puts the focus on it after the message.
    const QString& Campo() const { return campo_; }

    const char* what() const noexcept override { return texto_.c_str(); }

    // The refusal "ACError" ("Error de sistema, …"), critical.
    static Rechazo ErrorSistema();

private:
    QString mensaje_;
    TipoRechazo tipo_;
    QString campo_;
    std::string texto_;
};

bool operator==(const Rechazo& a, const Rechazo& b);

// A check's answer: empty when it passes.
using Veredicto = std::optional<Rechazo>;

// Throws the refusal when there is one (inside a save: the transaction rolls back).
void LanzarSiRechazo(const Veredicto& veredicto);

} // namespace pluva
