#pragma once
// What the kit documents that take stock lot by lot share (the internal consumption
// "DisDesFra" and the variable-balance distribution "DisDsv"): the header (number, source,
// programme, today's date, kit, representative, observation), the line editor (supply,
// balance, lot with its expiry and balance, quantity, unit cost, total) and the grid of
// eleven columns:
//   0 SelId  1 Código  2 Suministro  3 Nº de Lote  4 Fecha Vto  5 Cantidad  6 C./Unitario
//   7 C./Total  8 LotId  9 LotAct  10 Lote Index
//
// The document says where a supply's balance and lots come from (LeerSaldos) and its own
// messages; the base keeps the rules every such line follows:
// - the balance shown is the document's source less the grid's other lines of the supply,
//   the lot balance less the other lines of that lot; a line taken back for correction
//   counts only the others, so its own quantity is free again;
// - an expired lot (its expiry before the document's date) is refused whatever colours
//   the user sees;
// - one lot of a supply stands once in the grid, also when a corrected line changes lot.
#include <vector>

#include "domain/comprobantes.h"
#include "ui/comprobante.h"
#include "ui/receptores.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace pluva {

class SelectorFecha;

class VentanaLotesBotiquin : public VentanaComprobante, public ReceptorSuministro, public ReceptorRepresentante {
    Q_OBJECT
public:
    void CargarSuministro(const SuministroElegido& suministro) override;
    void CargarRepresentante(const ParteElegida& representante) override;

protected:
    // `grilla`: the grid's name; `conDocumento`: the header carries a typed document number.
    VentanaLotesBotiquin(const QString& clave, const char* nombre, QWidget* padre, const char* grilla, bool conDocumento);

    // Where a supply's balance and lots come from, before the grid's lines are taken off.
    struct Saldos {
        bool disponible = true;          // false: refused with MensajeNoDisponible
        int saldo = 0;
        std::vector<LoteLinea> lotes;    // each with its balance
    };
    virtual Saldos LeerSaldos(Conexion& db, int selId) = 0;
    // The number a new document shows (the save draws its own: highest + 1 then).
    virtual int GenerarNumero(Conexion& db) = 0;
    // Before the supply picker opens (warns itself). True lets it open.
    virtual bool PuedeElegirSuministro() { return true; }
    virtual QString MensajeNoDisponible() const { return QString(); }
    virtual QString MensajeSinLotes() const = 0;
    virtual QString MensajeSinLote() const = 0;
    virtual QString MensajeVencido() const = 0;
    virtual QString MensajeLoteInsuficiente(const QString& lote) const = 0;

    int FuenteElegida() const;
    int ProgramaElegido() const;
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
    // What the print view shows of the saved document (kind `modo`, document text).
    DocumentoDistribucionElegido DocumentoImpreso(const QString& modo, const QString& documento) const;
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
    void ConfigurarGrilla() override;
    void LimpiarSuministro() override;
    bool ValidarLineaComprobante() override;
    QStringList LineaEditada() const override;
    ColorVB ColorLinea() const override { return colorLinea_; }
    void CargarCorreccion(int fila) override;
    int ColumnaTotal() const override { return 7; }
    int FilasVisibles() const override { return 14; }
    void Preparar(Conexion& db) override;
    void Preparado() override;
    void Guardado() override;
    void EstadoFijado(EstadoRegistro estado) override;

    QLineEdit* TxtNro = nullptr;
    QLineEdit* TxtDoc = nullptr;        // only with a typed document number
    QComboBox* CboFin = nullptr;
    QComboBox* CboPrg = nullptr;
    SelectorFecha* DtpFch = nullptr;
    QComboBox* CboBqs = nullptr;
    QPushButton* CmdRepresentante = nullptr;
    QLineEdit* TxtRep = nullptr;
    QLineEdit* TxtCod = nullptr;
    QLineEdit* TxtSel = nullptr;
    QLineEdit* TxtCos = nullptr;
    QLineEdit* TxtSal = nullptr;
    QComboBox* CboLot = nullptr;
    QComboBox* CboVto = nullptr;
    QLineEdit* TxtVto = nullptr;
    QLineEdit* TxtCan = nullptr;
    QLineEdit* TxtCnt = nullptr;
    QLineEdit* TxtUni = nullptr;
    QLineEdit* TxtTtl = nullptr;
    Grilla* Vfx = nullptr;
    QLineEdit* TxtObs = nullptr;

private:
    void CmdSuministro_Click();
    void CboLot_Click(int indice);
    // The quantities of the grid's other lines of the supply (of one lot when lotId > 0);
    // the line taken back for correction does not count.
    int CantidadOtrasLineas(int selId, int lotId) const;
    // Reads the supply's balance, lots and indicators into the editor (false: refused).
    bool LeerSuministro(int selId);

    int idRepresentante_ = 0;
    int idDocumento_ = 0;
    int obsId_ = 0;
    int idSuministro_ = 0;
    std::vector<LoteLinea> lotes_;
    ColorVB colorLinea_ = ColorBlanco;
    bool vencido_ = false;
};

} // namespace pluva
