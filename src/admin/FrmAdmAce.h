#pragma once
// "Administración > Acerca del Sistema PLUVA": the program and database versions, the build
// stamp and the official lists with their installed and required dates, coloured, printed
// to a workbook.
//
// - Opened by the login to upgrade a database of version 15 to 18 (ActualizacionPendiente),
//   the window upgrades it once it is shown: a checked safety copy first, the upgrade in one
//   transaction, the login context read again, the compaction, then the result.
// - "&Nuevo" shows the information; in a session that may write it first asks the password
//   again, takes a checked safety copy and repairs the database (reparacion.h), then offers
//   the correction of the lots with negative balances (lotes_negativos.h), whose result per
//   lot stays in VfxLot.
#include <vector>

#include "admin/lotes_negativos.h"
#include "admin/reparacion.h"
#include "ui/lista.h"

class QLabel;
class QLineEdit;

namespace pluva {

class Grilla;

class FrmAdmAce : public VentanaLista {
    Q_OBJECT
public:
    FrmAdmAce(const QString& clave, QWidget* padre = nullptr);

    // The fixed build stamp the window shows.
    static QString SelloCompilacion();

    // What the last "&Nuevo" repaired (empty before one ran here).
    const ResultadoReparacion& Reparacion() const { return reparacion_; }
    bool Reparado() const { return reparado_; }
    // The lots the last search found, and what the last correction did.
    const std::vector<LoteNegativo>& LotesNegativos() const { return lotes_; }
    const ResultadoCorreccion& Correccion() const { return correccion_; }

protected:
    void CmdNuevo_Click() override;
    void CmdCancelar_Click() override;

private:
    bool Cargar(Conexion& db) override;
    void Cargado() override;
    void Imprimir(Conexion& db) override;
    void Vaciar() override;

    // The load that upgrades the database (the login asked for it).
    void CargaActualizacion();
    // Safety copy, then the repair in one transaction; false when nothing was repaired.
    bool Reparar();
    // The checked safety copy of the database to `seguridad` made by `copiar`, with progress;
    // when it failed, says so (the database `sinHacer`: what was then not done) and is false.
    using CopiaSeguridad = ResultadoCopia (*)(const QString& base, const QString& seguridad, const AvisoCopia& aviso);
    bool GuardarSeguridad(const QString& seguridad, CopiaSeguridad copiar, const QString& sinHacer);
    void MostrarInformacion(Conexion& db, bool pendientes);
    void ConfigurarGrillaActualizaciones();
    void ConfigurarGrillaLotes();
    void MostrarLotes();
    void OfrecerCorreccion();
    void AvisarPendientes();

    QLabel* PicTit = nullptr;
    QLineEdit* TxtVer = nullptr;
    QLineEdit* TxtBas = nullptr;
    QLineEdit* TxtFch = nullptr;
    Grilla* VfxAct = nullptr;
    QLabel* LblLot = nullptr;
    Grilla* VfxLot = nullptr;

    bool actualizar_ = false;
    bool reparado_ = false;
    ResultadoReparacion reparacion_;
    std::vector<LoteNegativo> lotes_;
    ResultadoCorreccion correccion_;
};

} // namespace pluva
