#pragma once
// What the kit documents that take stock lot by lot share (the internal consumption
// "DisDesFra" and the variable-balance distribution "DisDsv"): the header (number, source,
// programme, today's date, kit, representative, observation) over the lot voucher's line
// editor and grid (ui/comprobante_lotes.h).
//
// The document says where a supply's balance and lots come from (LeerSaldos) and its own
// messages; the base keeps the rules every such line follows:
// - the balance shown is the document's source less the grid's other lines of the supply,
//   the lot balance less the other lines of that lot; a line taken back for correction
//   counts only the others, so its own quantity is free again;
// - an expired lot (its expiry before the document's date) is refused whatever colours
//   the user sees;
// - one lot of a supply stands once in the grid, also when a corrected line changes lot.
#include <QPointer>
#include <vector>

#include "domain/comprobantes.h"
#include "ui/comprobante_lotes.h"
#include "ui/receptores.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace pluva {

class SelectorFecha;
class VentanaVista;

class VentanaLotesBotiquin : public VentanaComprobanteLotes, public ReceptorSuministro, public ReceptorRepresentante {
    Q_OBJECT
public:
    void CargarSuministro(const SuministroElegido& suministro) override;
    void CargarRepresentante(const ParteElegida& representante) override;

    // The print view opened straight after the save (none while it is not shown).
    VentanaVista* Reporte() const;

protected:
    // `grilla`: the grid's name; `conDocumento`: the header carries a typed document number.
    VentanaLotesBotiquin(const QString& clave, const char* nombre, QWidget* padre, const char* grilla, bool conDocumento);

    // The number a new document shows (the save draws its own: highest + 1 then).
    virtual int GenerarNumero(Conexion& db) = 0;
    // Before the supply picker opens (warns itself). True lets it open.
    virtual bool PuedeElegirSuministro() { return true; }
    QString MensajeNoDisponible() const override { return QString(); }
    // The picker's cost stands for a new line; a line taken back reads it again.
    bool LeeCosto(bool correccion) const override { return correccion; }
    virtual QString MensajeSinLotes() const = 0;
    virtual QString MensajeSinLote() const = 0;
    virtual QString MensajeVencido() const = 0;
    virtual QString MensajeLoteInsuficiente(const QString& lote) const = 0;

    int BotiquinElegido() const;
    int IdRepresentante() const { return idRepresentante_; }
    // The document's id (proposed at "&Nuevo", the saved one after the save) and the id of
    // the observation the save wrote.
    int IdDocumento() const { return idDocumento_; }
    int IdObservacionGuardada() const { return obsId_; }
    void FijarGuardado(int id, int obsId) {
        idDocumento_ = id;
        obsId_ = obsId;
    }
    // The saved document (document text `documento`) in the print view of kind `modo`.
    void AbrirReporte(const QString& modo, const QString& documento);
    // The lines of the grid: supply, lot, quantity and unit cost.
    struct Linea {
        int selId = 0;
        int lotId = 0;
        int cantidad = 0;
        QString costo;
    };
    std::vector<Linea> LineasGrilla() const;
    // The save's checks shared by both documents, in their order: source, programme, date,
    // kit, representative, pending lines, observation, store lots. True when refused.
    bool ValidarCabeceraYLineas();

    // ---- the frame's hooks
    bool ValidarLineaComprobante() override;
    void Preparar(Conexion& db) override;
    void Preparado() override;
    void Guardado() override;
    void EstadoFijado(EstadoRegistro estado) override;

    QLineEdit* TxtNro = nullptr;
    QLineEdit* TxtDoc = nullptr;        // only with a typed document number
    QComboBox* CboBqs = nullptr;
    QPushButton* CmdRepresentante = nullptr;
    QLineEdit* TxtRep = nullptr;

private:
    void CmdSuministro_Click();

    int idRepresentante_ = 0;
    int idDocumento_ = 0;
    int obsId_ = 0;
    QPointer<VentanaVista> reporte_;
};

} // namespace pluva
