#pragma once
// A voucher whose lines take stock out of lots that exist already, one lot a line, at the
// lot's unit cost: the negative adjustment and the kits' internal consumption and
// variable-balance distribution. On the voucher frame it makes the line editor and the
// grid, lays them out under the document's header, and keeps what every such line does:
//   supply  TxtCod, TxtSel, TxtCos (valorized cost), TxtSal (the balance less the grid's
//           other lines of the supply)
//   lot     CboLot (CboVto hidden beside it), TxtVto, TxtCan (ui/lotes_linea.h)
//   line    TxtCnt (quantity), TxtUni (the lot's cost), TxtTtl
//   grid    0 SelId  1 Código  2 Suministro  3 Nº de Lote  4 Fecha Vto  5 Cantidad
//           6 C./Unitario  7 C./Total  8 LotId  9 LotAct  10 Lote Index
//
// HOW A DOCUMENT USES IT
//   FrmX(clave, padre) : VentanaComprobanteLotes(clave, "FrmX", padre) {
//       …its header's controls, CboFin, CboPrg and DtpFch among them…
//       CrearEditorLotes("VfxX");
//       TxtObs = CrearTexto(this, "TxtObs", …);
//       auto* raiz = new QVBoxLayout(this); …its header rows (AgregarFila)…
//       DisponerEditorLotes(raiz);             // editor rows, grid, observation, buttons
//       …FijarCampos(…); FijarEditorLotes(); OrdenTabulacion({…header…} + OrdenEditorLotes());
//   }
//   LeerSaldos says where a supply's balance and lots come from; CargarSuministro and
//   CargarCorreccion read the supply through LeerSuministro and open its lots with AbrirLotes.
#include <QString>
#include <optional>
#include <vector>

#include "domain/comprobantes.h"
#include "ui/comprobante.h"
#include "ui/lotes_linea.h"

class QComboBox;
class QLineEdit;
class QVBoxLayout;

namespace pluva {

class SelectorFecha;

class VentanaComprobanteLotes : public VentanaComprobante {
    Q_OBJECT
protected:
    VentanaComprobanteLotes(const QString& clave, const char* nombre, QWidget* padre);

    // The editor's controls and the grid named `grilla`.
    void CrearEditorLotes(const char* grilla);
    // Under the header rows: the supply, lot and quantity rows, the grid, the observation
    // with the total, and the buttons.
    void DisponerEditorLotes(QVBoxLayout* raiz);
    // The editor's inputs (CboLot, TxtCnt) and the boxes it paints, with the grid.
    void FijarEditorLotes();
    // The tab order from CmdSuministro on: the editor, the grid, the observation, the buttons.
    QList<QWidget*> OrdenEditorLotes() const;

    // Where a supply's balance and lots come from, before the grid's lines are taken off.
    struct Saldos {
        bool disponible = true;          // false: refused with MensajeNoDisponible
        int saldo = 0;
        std::vector<LoteLinea> lotes;    // each with its balance
    };
    virtual Saldos LeerSaldos(Conexion& db, int selId) = 0;
    virtual QString MensajeNoDisponible() const = 0;
    // The supply's valorized cost read with its balances (TxtCos and TxtUni show it); false
    // keeps the cost the boxes show (the picker's). `correccion`: a grid line taken back.
    virtual bool LeeCosto(bool /*correccion*/) const { return true; }

    int FuenteElegida() const;
    int ProgramaElegido() const;
    int IdSuministro() const { return idSuministro_; }
    // Reads the supply (cost, balance, indicators, lots) into the editor; false after the
    // warning when the document's source does not hold it.
    bool LeerSuministro(int selId, bool correccion);
    // The supply read: without lots `mensaje` is told and the line given up (CmdSuministro
    // yellow, focused; false); else its first lot is chosen and the line opened on the
    // quantity.
    bool AbrirLotes(const QString& mensaje);
    // The line given up: CmdSuministro yellow and focused.
    void RechazarSuministro();
    // Takes a grid line back: its supply read again, its quantity, and its lot found by its id.
    void CargarCorreccion(int fila) override;

    // ---- the frame's hooks
    void ConfigurarGrilla() override;
    void LimpiarSuministro() override;
    QStringList LineaEditada() const override;
    ColorVB ColorLinea() const override { return lotes_.Color(); }
    int ColumnaTotal() const override { return 7; }
    int FilasVisibles() const override { return 14; }

    // Made by the document with its header.
    QComboBox* CboFin = nullptr;
    QComboBox* CboPrg = nullptr;
    SelectorFecha* DtpFch = nullptr;
    QLineEdit* TxtObs = nullptr;
    // Made by CrearEditorLotes.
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
    LotesLinea lotes_;

private:
    void CboLot_Click(int indice);

    int idSuministro_ = 0;
};

} // namespace pluva
