#pragma once
// What the party pickers (prescribers, dispensers, representatives, receivers, providers,
// patients, diagnoses) add to the picker frame:
//
// - "&Registrar" pops the member's menu: "Nuevo" opens its register dialog empty,
//   "Modificar" on the chosen row (its id in the request; the fixed record refused); the patient
//   and diagnosis menus also open the auxiliary list (FrmOtrLisOtr) in a sub-mode. Each
//   dialog is opened by its key with this picker as the caller, and hands a saved record
//   back through CargarNuevoRegistro: the picker then shows that record alone, chosen, so
//   Enter hands it back at once.
// - Delete inactivates the chosen record after two questions (the fixed record refused).
// - Under the member's modification key the list holds inactive records too, its active
//   column shows as check boxes, and "&Registrar" is disabled.
#include "catalog/lista_partes.h"
#include "catalog/marco_selector.h"
#include "ui/peticiones.h"
#include "ui/receptores.h"

namespace pluva {

// How a member names its records in its messages.
struct TextosParte {
    QString singular;      // "prescriptor" ("el prescriptor: (…")
    QString plural;        // "Prescriptores" ("Administración > Modificaciones > Prescriptores.")
    QString vacio;         // "No hay prescriptores registrados."
    QString sinResultado;  // "No hay prescriptores con esa búsqueda."
};

class SelectorParte : public MarcoSelector, public ReceptorNuevoRegistro {
    Q_OBJECT
public:
    // A register dialog (or the auxiliary list) hands a saved record back.
    void CargarNuevoRegistro(int id) override;

protected:
    // `claveRegistro`: the register dialog's key ("OtrRegPsr"); `menu`: the pop-up menu of
    // "&Registrar" ("MnuReg") with its number of items; `ayuda`: the button's tooltip.
    SelectorParte(const QString& clave, const char* nombre, QWidget* llamador, const QString& titulo,
                  const TextosParte& textos, const QString& claveRegistro, const QString& menu, int opcionesMenu,
                  const QString& ayuda);

    // The load: columns and the first one, then "&Registrar" disabled under `sinRegistrar`.
    // Under `claveModificacion` the column `columnaActivo` is shown as check boxes.
    void AbrirParte(const QStringList& columnas, int indice, std::initializer_list<const char*> sinRegistrar,
                    const char* claveModificacion, int columnaActivo);
    bool EnModificacion() const { return casillas_ >= 0; }

    // ---- the member's data and rules
    virtual FilasLista Listar(Conexion& db, const BusquedaLista& busqueda) = 0;
    virtual FilasLista LeerRegistro(Conexion& db, int id) = 0;
    // Writes the record inactive (Delete); members without Delete leave it.
    virtual void Inactivar(Conexion& db, int id) { (void)db, (void)id; }
    virtual bool ConSuprimir() const { return true; }
    // How the messages name a row (column 1, a blank, column 2 by default).
    virtual QString Mostrado(const QStringList& fila) const;
    // The rows that are neither modified nor inactivated (the fixed record by default).
    virtual bool Protegido(const QStringList& fila) const;
    // A menu choice other than "Nuevo" and "Modificar" ("Externa", "Diagnosticos" …):
    // the auxiliary list in that sub-mode.
    virtual bool AbreListaAuxiliar(const QString& accion) const { (void)accion; return false; }

    // What the caller handed the picker (source and programme of the diagnoses, the mode
    // of the patients' hand-back); the register dialogs and the auxiliary list get it on.
    void FijarPeticion(const PeticionSelector& peticion) { peticion_ = peticion; }
    const PeticionSelector& Peticion() const { return peticion_; }

    const TextosParte& Textos() const { return textos_; }
    // A member whose texts depend on the key it serves sets them before AbrirParte.
    void FijarTextos(const TextosParte& textos) { textos_ = textos; }
    QPushButton* CmdRegistrar = nullptr;

private:
    void CargarLista(Conexion& db, bool busqueda) final;
    void TeclaSuprimir() final;
    void CmdRegistrar_Click();
    void Modificar();
    void ResaltarRegistrar();
    QString Necesario(const QString& accion, const QStringList& fila) const;

    TextosParte textos_;
    QString claveRegistro_;
    QString menu_;
    int opcionesMenu_ = 0;
    int casillas_ = -1;
    PeticionSelector peticion_;
};

// The members whose records are prescribers, dispensers, representatives, receivers or
// providers: their lists, reads, inactivation and hand-back are those of catalog/lista_partes.h.
class SelectorParteComun : public SelectorParte {
    Q_OBJECT
protected:
    SelectorParteComun(TipoParte tipo, const QString& clave, const char* nombre, QWidget* llamador,
                       const QString& titulo, const TextosParte& textos, const QString& claveRegistro,
                       const QString& ayuda);
    // The grid of the member: titles, widths under other keys, widths under its
    // modification key.
    void Columnas(const QStringList& titulos, const std::vector<int>& anchos, const std::vector<int>& anchosModificacion);

private:
    FilasLista Listar(Conexion& db, const BusquedaLista& busqueda) override;
    FilasLista LeerRegistro(Conexion& db, int id) override;
    void Inactivar(Conexion& db, int id) override;
    void EntregarFila(const QStringList& fila) override;

    TipoParte tipo_;
};

} // namespace pluva
