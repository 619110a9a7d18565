/*
 * Builds, shows, saves and prints the quarterly order consolidation. "&Generar" checks the
 * quarter's sequence and computes a ReporteCpt inside busy data work. Only a successful run
 * replaces reporte_, which MostrarReporte then spreads over the visible grid VfxCpt and the hidden
 * grids VfxPrg and VfxCpp, colouring rows by the months-of-stock bands. A save first passes the
 * supervision gate in ValidarGuardado (from 2014 on) and then the confirmation in
 * PreguntasGuardar; GuardarReporte writes reporte_ and F5 hands the saved CPT to the FrmBexRep
 * viewer.
 */
#include "upper_reports/FrmBexCpt.h"

#include "upper_reports/FrmBexRep.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/FrmOtrPrg.h"
#include "core/ayudas.h"
#include "core/combos.h"
#include "core/contexto.h"
#include "core/fechas.h"
#include "core/grillas.h"
#include "core/mensajes.h"
#include "core/ventanas.h"
#include "core/validadores.h"
#include "domain/establecimiento.h"
#include "platform/grilla.h"
#include "reports/escritor.h"
#include "ui/controles.h"
#include "ui/modales.h"
#include "ui/peticiones.h"
#include "upper_reports/FrmBexSup.h"
#include "upper_reports/reportes_ventanas.h"

namespace pluva {

namespace {

// 31 captions, one per VfxCpt column. Column 0 is the id, 1 to 4 describe the supply, and each
// source has its closing balance (5 to 7, total 8), three monthly consumptions with their mean (9
// to 12, 13 to 16, 17 to 20), total mean 21, months of stock 22, maximum quantity (23 to 26) and
// quantity to request (27 to 30).
const QStringList kTitulosCpt = {
    QStringLiteral("Id"),        QStringLiteral("Código"),    QStringLiteral("Suministro"), QStringLiteral("Forma F./Pres."),
    QStringLiteral(" Con./Unid."), QStringLiteral("SFP  S"),  QStringLiteral("  SFP  P"),   QStringLiteral("  SFP  V"),
    QStringLiteral("    SFP  T"), QStringLiteral("    CS-1"), QStringLiteral("   CS-2"),    QStringLiteral("   CS-3"),
    QStringLiteral("  CPM-S"),   QStringLiteral("   CP-1"),   QStringLiteral("   CP-2"),    QStringLiteral("   CP-3"),
    QStringLiteral("  CPM-P"),   QStringLiteral("   CV-1"),   QStringLiteral("   CV-2"),    QStringLiteral("   CV-3"),
    QStringLiteral("  CPM-V"),   QStringLiteral("  CPM-T"),   QStringLiteral("  MED"),      QStringLiteral("  CM  S"),
    QStringLiteral("  CM  P"),   QStringLiteral("  CM  V"),   QStringLiteral("     CM  T"), QStringLiteral("   CS  S"),
    QStringLiteral("   CS  P"),  QStringLiteral("   CS  V"),  QStringLiteral("     CS  T")};

std::vector<int> AnchosCpt() {
    // Width 0 keeps the id column out of sight; the loop adds 26 entries for columns 5 to 30,
    // giving 31 widths to match kTitulosCpt.
    std::vector<int> a = {0, 700, 1700, 1700, 1300};
    for (int c = 5; c <= 30; ++c) a.push_back(800);
    // The total maximum (26), the third source's request (29) and the total request (30) get the
    // wider 1000.
    a[26] = 1000;
    a[29] = 1000;
    a[30] = 1000;
    return a;
}

}  // namespace

FrmBexCpt::FrmBexCpt(const QString& clave, QWidget* padre) : VentanaReporte(clave, "FrmBexCpt", padre) {
    setWindowTitle(QStringLiteral("BEXO > Consolidado de Pedido Trimestral (CPT)"));
    CboTri = CrearCombo(this, "CboTri");
    TxtMax = CrearCifra("TxtMax", 10, 800, QStringLiteral("Nivel Máximo:"));
    TxtMin = CrearCifra("TxtMin", 10, 800, QStringLiteral("Nivel Mínimo:"));
    VfxCpt = CrearGrilla(this, "VfxCpt");
    // The rows' colours are the months-of-stock bands: the current row hides none while the
    // grid has not the focus.
    VfxCpt->SetResaltarSoloConFoco(true);
    // Never shown; MostrarReporte fills them from reporte_.programas and reporte_.lineasCpp.
    VfxPrg = CrearGrillaOculta("VfxPrg");
    VfxCpp = CrearGrillaOculta("VfxCpp");
    CrearBotonesReporte(QStringLiteral("Generar informacion de pedido de suministros."));

    const auto mostrar = [](const QString& f) { return QStringLiteral("Mostrar/Ocultar Columnas (Movimientos ") + f + ')'; };
    Casilla(VfxCpt, "ChkNom", QStringLiteral("Nom"), {2}, 2300, QStringLiteral("SUM"));
    Casilla(VfxCpt, "ChkFof", QStringLiteral("For"), {3}, 1700, QStringLiteral("FOF"));
    Casilla(VfxCpt, "ChkCon", QStringLiteral("Con"), {4}, 1300, QStringLiteral("CON"));
    // Each source's checkbox groups all of that source's columns: for source 1 these are its
    // balance 5, consumptions 9 to 11, mean 12, maximum 23 and request 27; the total group sets a
    // width per column instead.
    Casilla(VfxCpt, "ChkSum", QStringLiteral("S"), {5, 9, 10, 11, 12, 23, 27}, 800, mostrar(NombreFuente1));
    Casilla(VfxCpt, "ChkPro", QStringLiteral("P"), {6, 13, 14, 15, 16, 24, 28}, 800, mostrar(NombreFuente2));
    Casilla(VfxCpt, "ChkVen", QStringLiteral("V"), {7, 17, 18, 19, 20, 25, 29}, 800, mostrar(NombreFuente3));
    Casilla(VfxCpt, "ChkTot", QStringLiteral("T"), {{8, 1000}, {21, 800}, {22, 800}, {26, 1000}, {30, 1000}},
            mostrar(QStringLiteral("TOTAL")));

    FijarPeriodo(CboTri, QStringLiteral("Seleccione el trimestre a reportar."));
    // The legend names the colours MostrarReporte gives by the MED column; the callback passes the
    // activated column to MostrarConsumosMes, which acts only on monthly consumption columns.
    ConectarGrillaReporte(VfxCpt,
                          QStringLiteral("Blanco: (MED Adecuado)\nAmarillo: (MED Sobre el Nivel Máximo)\n"
                                         "Naranja: (MED Bajo el Nivel Mínimo)"),
                          [this](int c) { MostrarConsumosMes(c); });
    DisponerReporte(QStringLiteral("Trimestre a reportar:"), AnchosCpt());
}

int FrmBexCpt::Trimestre() const { return DatoSeleccionado(CboTri); }
QString FrmBexCpt::TextoTrimestreElegido() const { return CboTri->currentText(); }
FrmBexRep* FrmBexCpt::Visor() const { return visor_.data(); }

// Called by Preparar, Vaciar and MostrarReporte, so each refill starts from the same captions and
// widths on all three grids.
void FrmBexCpt::ConfigurarGrillas() {
    ConfigurarEncabezadoGrilla(*VfxCpt, kTitulosCpt);
    ConfigurarAnchosGrilla(*VfxCpt, AnchosCpt());
    ConfigurarEncabezadoGrilla(*VfxPrg, {QStringLiteral("CppId"), QStringLiteral("PrgId")});
    ConfigurarAnchosGrilla(*VfxPrg, {800, 800});
    ConfigurarEncabezadoGrilla(*VfxCpp, {QStringLiteral("CppId"), QStringLiteral("SelId"), QStringLiteral("CppSFP"),
                                         QStringLiteral("CppCP1"), QStringLiteral("CppCP2"), QStringLiteral("CppCP3"),
                                         QStringLiteral("CppCPM"), QStringLiteral("CppMED"), QStringLiteral("CppCMP")});
    ConfigurarAnchosGrilla(*VfxCpp, std::vector<int>(9, 800));
}

void FrmBexCpt::Preparar(Conexion& db) {
    ConfigurarGrillas();
    // The four quarters in order; Generar proceeds only once PeriodoElegido accepts the choice.
    CargarComboOpciones(CboTri, {TextoTrimestre(1), TextoTrimestre(2), TextoTrimestre(3), TextoTrimestre(4)}, -1);
    // The levels in force when the order is prepared.
    if (const Veredicto aviso = CargarEstablecimiento(db)) MostrarRechazo(*aviso);
    // The facility's levels are shown even when loading it produced a warning; Generar reads them
    // back from these boxes, so edits here change the bands.
    TxtMax->setText(MesesMaximo);
    TxtMin->setText(MesesMinimo);
    reporte_ = ReporteCpt{};
}

void FrmBexCpt::Vaciar() {
    VentanaReporte::Vaciar();
    ConfigurarGrillas();
    reporte_ = ReporteCpt{};
}

// ---------------------------------------------------------------- "&Generar"

void FrmBexCpt::Generar() {
    if (!PeriodoElegido()) return;
    const int q = Trimestre();
    // The quarter's three months, used later by the drill-down: quarter 2 gives 4, 5 and 6.
    MesTrimestre1 = 3 * q - 2;
    MesTrimestre2 = 3 * q - 1;
    MesTrimestre3 = 3 * q;
    Veredicto rechazo;
    ReporteCpt generado;
    PrepararProgreso(QStringLiteral("Generando..."));
    // The sequence check runs first in the same work; a refusal skips the progress window and the
    // generation, and its message is shown only after the progress closes.
    if (!Datos().Ocupado().Ejecutar([&](Conexion& db) {
            rechazo = VerificarSecuenciaCpt(db, q, GestionActual);
            if (rechazo) return;
            MostrarProgresoSinModo(this);
            generado = GenerarCpt(db, q, GestionActual, TxtMax->text(), TxtMin->text());
        })) {
        // A failed data work leaves reporte_ and the grids as they were.
        CerrarProgreso();
        return;
    }
    CerrarProgreso();
    if (rechazo) return RechazarPeriodo(rechazo->Mensaje());
    reporte_ = std::move(generado);
    MostrarReporte();
    MarcarGenerado(CboTri);
}

void FrmBexCpt::MostrarReporte() {
    ConfigurarGrillas();
    AgregarFilasDe(*VfxCpt, reporte_.lineas, [](const LineaCpt& l) { return l.Celdas(); });
    AgregarFilasDe(*VfxPrg, reporte_.programas,
                   [](const ProgramaCpt& p) { return QStringList{QString::number(p.cppId), QString::number(p.prgId)}; });
    // Each per-program line takes the CppId that reporte_ maps from its program id.
    AgregarFilasDe(*VfxCpp, reporte_.lineasCpp,
                   [this](const LineaCpp& c) { return c.Celdas(reporte_.CppIdPrograma(c.prgId)); });
    // The rows in the months-of-stock bands the alerts and the supervision count by.
    const double maximo = MesesUmbral(reporte_.maximo, kMesesMaximoDefecto);
    const double minimo = MesesUmbral(reporte_.minimo, kMesesMinimoDefecto);
    // Row 0 is the header; only rows whose MED (column 22) falls outside the adequate band are
    // coloured.
    for (int f = 1; f < VfxCpt->Rows(); ++f) {
        const BandaExistencia banda = ClasificarExistencia(VfxCpt->TextMatrix(f, 22), maximo, minimo);
        if (banda != BandaExistencia::Adecuado) ColorearFila(*VfxCpt, f, ColorExistencia(banda), true);
    }
}

// ---------------------------------------------------------------- "&Aceptar" and the supervision gate

bool FrmBexCpt::ValidarGuardado() {
    if (supervision_) {  // the supervision is already open: it hands back when it is saved
        supervision_->raise();
        supervision_->activateWindow();
        return false;
    }
    // Periods up to 2013 save without any supervision.
    if (GestionActual <= 2013) return true;
    const int q = Trimestre();
    int siguiente = 0;
    int actual = 0;
    if (!Datos().Ejecutar([&](Conexion& db) {
            // The fourth quarter has no following quarter within the period, so only its own
            // supervision is looked up.
            if (q != 4) siguiente = BuscarSupervisionTrimestre(db, q + 1, GestionActual);
            actual = BuscarSupervisionTrimestre(db, q, GestionActual);
        }))
        return false;
    // When the next quarter already has a supervision, this quarter saves without asking.
    if (q != 4 && siguiente != 0) return true;
    // No supervision yet: it opens only after both confirmations, and declining either returns
    // focus to "&Aceptar"; the save is refused in both cases.
    if (actual == 0) {
        if (MostrarMensajePregunta(QStringLiteral("Antes de guardar el (CPT) del ") + CboTri->currentText() +
                                       QStringLiteral(" es necesario iniciar el proceso de SUPERVISIÓN AUTOMÁTICA "
                                                      "trimestral.\n¿Desea iniciar la supervisión automática?"),
                                   QStringLiteral("Exc")) &&
            MostrarMensajePregunta(QStringLiteral("El proceso de SUPERVISIÓN AUTOMÁTICA trimestral puede durar entre 20 y "
                                                  "30 minutos.\n¿Desea iniciar la supervisión automática ahora?"),
                                   QStringLiteral("Exc")))
            AbrirSupervision();
        else
            EnfocarAceptar();
        return false;
    }
    // Short-circuit order: keeping the supervision, or declining either deletion question, saves
    // at once; only all three answers in favour reach the deletion below.
    if (MostrarMensajePregunta(QStringLiteral("Ya se encuentra registrada una SUPERVISIÓN AUTOMÁTICA para este trimestre.\n"
                                              "¿Desea conservarla y guardar el (CPT) directamente?"),
                               QStringLiteral("Exc")) ||
        !MostrarMensajePregunta(QStringLiteral("¿Desea ELIMINAR la supervisión automática y registrarla nuevamente?"),
                                QStringLiteral("Exc")) ||
        !MostrarMensajePregunta(QStringLiteral("¿Esta seguro que desea ELIMINAR la supervisión automática y registrarla "
                                               "nuevamente?"),
                                QStringLiteral("Cri")))
        return true;
    // A failed deletion refuses the save without opening a new supervision.
    if (!Datos().Ocupado().Ejecutar([&](Conexion& db) { EliminarSupervision(db, actual); })) return false;
    MostrarMensajeInformacion(QStringLiteral("La supervisión se eliminó correctamente."));
    AbrirSupervision();
    return false;
}

void FrmBexCpt::AbrirSupervision() {
    // The cast yields null when the key's window is not a FrmBexSup, and then nothing is shown.
    supervision_ = qobject_cast<FrmBexSup*>(CrearVentanaSobre(QStringLiteral("BexSup"), this, Clave()));
    if (supervision_) supervision_->show();
}

void FrmBexCpt::GuardarReportesCPT() { GuardarConPreguntas(); }

bool FrmBexCpt::PreguntasGuardar() {
    if (MostrarMensajePregunta(QStringLiteral("¿Desea guardar el (CPT) del ") + CboTri->currentText() + QStringLiteral("?"),
                               QStringLiteral("Que")))
        return true;
    // Declining leaves "&Aceptar" yellow as a reminder that the generated CPT is still unsaved.
    FijarColorFondo(CmdAceptar, ColorAmarillo);
    return false;
}

// The saved CPT's id is the result the base takes from the save.
int FrmBexCpt::GuardarReporte(Conexion& db) { return GuardarCpt(db, reporte_).cptId; }

// Once saved, the band colours are removed from the grid.
void FrmBexCpt::Guardado() { QuitarColoresGrilla(*VfxCpt); }

void FrmBexCpt::ReporteGuardado() {
    MostrarGuardadoConProgramas(QStringLiteral("El (CPT) del ") + CboTri->currentText(), QStringLiteral("(CPTP)"),
                                reporte_.programas.size());
}

// ---------------------------------------------------------------- F5, tooltips, drill-down

void FrmBexCpt::ImprimirGuardado() {
    // The saved CPT in the report viewer, which prints it; its "&Cancelar" comes back here.
    if (auto* v = FrmBexRep::AbrirDirecto(visor_, QStringLiteral("BexRepCpt"), this))
        v->CargarCpt(idGuardado_, reporte_.trimestre, CboTri->currentText(), TxtMax->text(), TxtMin->text());
}

QString FrmBexCpt::AyudaCelda(int fila, int columna) const {
    // Data rows get the supply's description; header cells name their column, e.g. column 14 gives
    // source 2's consumption "(IMM-2)" since 14 - 12 = 2.
    if (fila >= 1) return AyudaFilaSuministro(*VfxCpt, fila);
    const auto f = [](int n) { return NombreFuenteReporte(n); };
    switch (columna) {
    case 5: case 6: case 7: return QStringLiteral("Saldo Final del Periodo ") + f(columna - 4) + QStringLiteral(".");
    case 8: return QStringLiteral("Saldo Final del Periodo TOTAL.");
    case 9: case 10: case 11:
        return QStringLiteral("Consumo ") + f(1) + QStringLiteral(" (IMM-%1).").arg(columna - 8);
    case 12: return QStringLiteral("Consumo Promedio Mensual ") + f(1) + QStringLiteral(".");
    case 13: case 14: case 15:
        return QStringLiteral("Consumo ") + f(2) + QStringLiteral(" (IMM-%1).").arg(columna - 12);
    case 16: return QStringLiteral("Consumo Promedio Mensual ") + f(2) + QStringLiteral(".");
    case 17: case 18: case 19:
        return QStringLiteral("Consumo ") + f(3) + QStringLiteral(" (IMM-%1).").arg(columna - 16);
    case 20: return QStringLiteral("Consumo Promedio Mensual ") + f(3) + QStringLiteral(".");
    case 21: return QStringLiteral("Consumo Promedio Mensual TOTAL.");
    case 22: return QStringLiteral("Meses de Existencia Disponble.");
    case 23: case 24: case 25: return QStringLiteral("Cantidad Máxima ") + f(columna - 22) + QStringLiteral(".");
    case 26: return QStringLiteral("Cantidad Máxima TOTAL.");
    case 27: case 28: case 29: return QStringLiteral("Cantidad a Solicitar ") + f(columna - 26) + QStringLiteral(".");
    case 30: return QStringLiteral("Cantidad a Solicitar TOTAL.");
    default: return QString();
    }
}

// Only the nine monthly consumption columns open the detail; e.g. column 18 is source 3, position
// 2, which after generating quarter 3 is month 8.
void FrmBexCpt::MostrarConsumosMes(int columna) {
    int fuente = 0;
    int posicion = 0;
    if (columna >= 9 && columna <= 11) { fuente = 1; posicion = columna - 8; }
    else if (columna >= 13 && columna <= 15) { fuente = 2; posicion = columna - 12; }
    else if (columna >= 17 && columna <= 19) { fuente = 3; posicion = columna - 16; }
    else return;
    PeticionDetalle peticion;
    peticion.lista = QStringLiteral("ListaRecetariosPorSuministroMes");
    peticion.mes = posicion == 1 ? MesTrimestre1 : posicion == 2 ? MesTrimestre2 : MesTrimestre3;
    peticion.fuente = fuente;
    AbrirDocumentosSuministro(this, *VfxCpt, columna, peticion);
}

} // namespace pluva
