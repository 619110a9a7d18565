#pragma once
// The report viewer: one saved periodic report for BEXO at a time, its header lines in VfxCab
// and its lines in VfxRep, searched by the bar, printed into the report's workbook.
//   "BexRepImm"  monthly movement report (IMM)     "&Nuevo" lists them (FrmOtrLisImm)
//   "BexRepRps"  monthly services report (REPES)   FrmOtrLisRps
//   "BexRepCpt"  quarterly consolidated order (CPT) FrmOtrLisCpt
//   "BexRepImf"  IMM of one source or programme     the "Fuentes" pop-up, then FrmOtrLisImf
//   "BexRepCpf"  CPT of one source or programme     the "Fuentes" pop-up, then FrmOtrLisCpf
// The source chosen turns the key into a derived one ("BexRepIms", "BexRepImp", "BexRepImv",
// "BexRepImo"; "BexRepCps" …) that selects the view's statement and print while it is shown.
// A double click on a figure above 0 opens the documents behind it (the drill-down list).
// The monthly and quarterly report windows show the report they have just saved through
// the loaders (CargarImm, CargarRps, CargarCpt) in direct mode: the viewer serves under the
// report's key and its one "&Cancelar" closes it and gives the caller its key back.
#include <QPointer>
#include <QString>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QVBoxLayout;

#include "core/condiciones.h"
#include "reports/escritor.h"
#include "ui/consulta.h"
#include "ui/directo.h"
#include "upper_reports/marco_listas_reportes.h"
#include "upper_reports/visor.h"

namespace pluva {

class BarraBusqueda;

// On the list/report kind of the window kit: its search bar, listing and drill-down; the
// header lines (VfxCab) above the bar and "Valorizado" (ChkOpt) at the bar's end.
class FrmBexRep : public VentanaConsulta,
                  public ReceptorReporteGuardado,
                  public ReceptorReporteFuente,
                  public ServicioDirecto {
    Q_OBJECT
public:
    FrmBexRep(const QString& clave, QWidget* padre);

    // The loaders: the saved report shown at once.
    void CargarImm(int id, int nro, const QString& mes);
    void CargarRps(int id, int nro, const QString& mes);
    void CargarCpt(int id, int nro, const QString& trimestre, const QString& nivelMaximo, const QString& nivelMinimo);
    // The per-source views: `finId` 1, 2, 3 or 0 for all; `prgId` the programme of a part.
    void CargarImf(int id, int nro, const QString& mes, const QString& fuente, int finId, int prgId);
    void CargarCpf(int id, int nro, const QString& trimestre, const QString& fuente, const QString& nivelMaximo,
                   const QString& nivelMinimo, int finId, int prgId);
    // The lists' hand-back (inside "&Nuevo").
    void CargarReporteGuardado(ReporteGuardado tipo, const QStringList& fila) override;
    void CargarReporteFuente(ReporteFuente tipo, const QStringList& fila) override;

    int IdReporte() const { return idReporte_; }
    bool SinReporte() const { return Estado() != EstadoLista::Activa; }
    const Sentencia& ConsultaReporte() const { return UltimoListado().sentencia; }
    // The derived key of the per-source view shown ("" otherwise).
    const QString& ClaveVista() const { return claveVista_; }
    int FuenteReporte() const { return fuente_; }
    int ProgramaReporte() const { return programa_; }

    // Opens (or reuses) the viewer of `clave` in direct mode over the working window
    // `llamador`, which keeps `visor` to hand it the next report.
    static FrmBexRep* AbrirDirecto(QPointer<FrmBexRep>& visor, const QString& clave, QWidget* llamador);

protected:
    bool Elegir(Conexion& db) override;
    QStringList ColumnasBusqueda() const override;
    int ColumnaInicial() const override { return 1; }
    void ColumnasPreparadas() override;
    void ConfigurarGrilla() override;
    ListadoConsulta Consultar(Conexion& db, const BusquedaLista* busqueda) override;
    void Listado(Conexion& db, bool busqueda) override;
    bool PuedeBuscar() override;
    bool PrepararImpresion(PeticionReporte& peticion) override;
    void AbrirDetalle(int fila, int columna) override;

    void Imprimir(Conexion& db) override;
    void Vaciar() override;
    void EstadoFijado(EstadoLista estado) override;
    void closeEvent(QCloseEvent* evento) override;

protected Q_SLOTS:
    void CmdImprimir_Click() override;
    void CmdCancelar_Click() override;

private:
    enum class Vista { Ninguna, Imm, Rps, Cpt, Imf, Cpf };
    // Shows the report the loader set (as "&Nuevo" would after a choice).
    void Mostrar();
    void MostrarCabecera(const LineasCabecera& lineas);
    BusquedaVisor BusquedaActual(const BusquedaLista& b) const;
    void CboBus_Elegido();
    // The "Fuentes" pop-up over "&Nuevo": the item chosen (1 … 4), 0 for none.
    int ElegirFuente(Conexion& db);
    std::optional<VistaReporte> VistaDetalle() const;
    QStringList FilaGrilla(int fila) const;
    void MostrarAyuda(int fila, int columna);
    void ChkOpt_Click();
    void FijarAnchos(bool valorizado);
    // The per-source printout's layout `clave`; with "Valorizado" the valued one (`clave`
    // + "Val", from sheet row `filaValorizado`, unprotected) with the totals row's costs
    // (columns `costos`) in the header values from `primero` on.
    void FormatoFuente(PeticionReporte& p, const QString& clave, int primero, const std::vector<int>& costos,
                       int filaValorizado) const;
    void QuitarValorizado();

    Grilla* VfxCab = nullptr;
    QCheckBox* ChkOpt = nullptr;
    Grilla* VfxRep = nullptr;     // the kit's grid, named "VfxRep"
    Sentencia impresion_;         // what the printout reads, where its columns differ from the view's
    Vista vista_ = Vista::Ninguna;
    bool pendiente_ = false;   // a loader set the report: "&Nuevo" shows it without the list
    int idReporte_ = 0;
    int numero_ = 0;           // month or quarter
    int grupo_ = 0;            // the last classification or group chosen in CboBus
    QString claveVista_;       // the derived key of a per-source view
    FuenteVista fuenteVista_ = FuenteVista::Ninguna;
    int fuente_ = 0;           // the per-source view's financing source (0: all)
    int programa_ = 0;         // its programme (0: none)
};

} // namespace pluva
