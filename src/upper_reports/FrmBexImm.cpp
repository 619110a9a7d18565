/*
 * Builds the monthly movement report window. The constructor lays out a month combo, three count
 * boxes, the visible 28-column grid VfxImm and two hidden grids for the programme parts, plus
 * check boxes that show or hide column groups. "&Generar" checks the month's sequence and its
 * ledger movements, then builds a ReporteImm behind a progress window and fills all three grids
 * from it. The save path runs ValidarGuardado (negative lots, kardex reconciliation, negative
 * closing totals), then PreguntasGuardar (confirmations, month ended, the December closing with
 * its backup), then GuardarReporte. reporte_ is the state every step reads, and F5 hands the saved
 * id to the report viewer.
 */
#include "upper_reports/FrmBexImm.h"

#include "upper_reports/FrmBexRep.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/FrmOtrPrg.h"
#include "core/fechas.h"
#include "core/archivos.h"
#include "core/ayudas.h"
#include "core/combos.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "core/copia_progreso.h"
#include "core/grillas.h"
#include "core/mensajes.h"
#include "core/respaldo.h"
#include "core/rutas.h"
#include "core/validadores.h"
#include "domain/lotes.h"
#include "platform/dialogos.h"
#include "platform/grilla.h"
#include "platform/reloj.h"
#include "reports/escritor.h"
#include "ui/controles.h"
#include "ui/modales.h"
#include "ui/peticiones.h"
#include "ui/tarea.h"
#include "upper_reports/reportes_ventanas.h"

namespace pluva {

namespace {

// The report's 28 columns: the hidden item id, the item, then opening balance, received,
// consumed, positive and negative adjustments (no total) and closing balance per source (S, P,
// V) and in total, and the hidden kardex balance. The printout heads its own columns.
QStringList TitulosImm() {
    // The loops fix the column indices. The five leading columns are 0–4, then SIM-S…SIM-T at 5–8,
    // RM at 9–12, CM at 13–16, AP(+) S/P/V at 17–19, AN(-) at 20–22, SFM at 23–26 and SdoKar at
    // 27. The check boxes, tooltips, drill-down and zero colouring below all rely on these
    // numbers.
    QStringList t = {QStringLiteral("SelId"), QStringLiteral("Código"), QStringLiteral("Suministro"),
                     QStringLiteral("Forma F./Pres."), QStringLiteral("Con./Unid.")};
    for (const char* grupo : {"SIM", "RM", "CM", "AP(+)", "AN(-)", "SFM"})
        for (const char* fuente : {"S", "P", "V", "T"}) {
            // Only the adjustment groups start with 'A', so AP(+)-T and AN(-)-T are skipped and
            // each adjustment group takes three columns instead of four.
            if (fuente[0] == 'T' && grupo[0] == 'A') continue;  // adjustments have no total
            t << QString::fromLatin1(grupo) + QLatin1Char('-') + QLatin1String(fuente);
        }
    return t << QStringLiteral("SdoKar");
}

// There is one width per title, in the same order: 5 leading widths, 22 widths of 800 for columns
// 5–26, and 0 for SdoKar, 28 in all. SelId and SdoKar stay hidden by their 0 widths.
std::vector<int> AnchosImm() {
    std::vector<int> a = {0, 900, 1800, 1700, 1700};
    for (int c = 5; c <= 26; ++c) a.push_back(800);
    a.push_back(0);
    return a;
}

}  // namespace

FrmBexImm::FrmBexImm(const QString& clave, QWidget* padre) : VentanaReporte(clave, "FrmBexImm", padre) {
    setWindowTitle(QStringLiteral("BEXO > Informe Mensual de Movimiento (IMM)"));
    CboMes = CrearCombo(this, "CboMes");
    TxtMed = CrearCifra("TxtMed", 20, 1100, QStringLiteral("Medicamentos:"));
    TxtIns = CrearCifra("TxtIns", 20, 1100, QStringLiteral("Insumos:"));
    TxtRea = CrearCifra("TxtRea", 20, 1100, QStringLiteral("Reactivos:"));
    VfxImm = CrearGrilla(this, "VfxImm");
    // Red rows have a closing balance of 0: the current row hides none while the grid has
    // not the focus.
    VfxImm->SetResaltarSoloConFoco(true);
    // The hidden grids carry the programme parts (VfxPrg) and the per-programme lines (VfxImp),
    // which MostrarReporte fills alongside the visible grid.
    VfxPrg = CrearGrillaOculta("VfxPrg");
    VfxImp = CrearGrillaOculta("VfxImp");
    CrearBotonesReporte(QStringLiteral("Generar informacion de movimiento de suministros."));

    const QString mostrar = QStringLiteral("Mostrar/Ocultar Columnas (Movimientos ");
    // Each box toggles the listed VfxImm columns, and the lists match TitulosImm. For example, "S"
    // covers 5, 9, 13, 17, 20 and 23, the first-source column of every group.
    Casilla(VfxImm, "ChkSum", QStringLiteral("Sum"), {2}, 1700, QStringLiteral("SUM"));
    Casilla(VfxImm, "ChkFof", QStringLiteral("For"), {3}, 1700, QStringLiteral("FOF"));
    Casilla(VfxImm, "ChkCon", QStringLiteral("Con"), {4}, 1700, QStringLiteral("CON"));
    Casilla(VfxImm, "ChkSeg", QStringLiteral("S"), {5, 9, 13, 17, 20, 23}, 800, mostrar + NombreFuente1 + QStringLiteral(")."));
    Casilla(VfxImm, "ChkPro", QStringLiteral("P"), {6, 10, 14, 18, 21, 24}, 800, mostrar + NombreFuente2 + QStringLiteral(")."));
    Casilla(VfxImm, "ChkVen", QStringLiteral("V"), {7, 11, 15, 19, 22, 25}, 800, mostrar + NombreFuente3 + QStringLiteral(")."));
    // Only SIM, RM, CM and SFM have totals, so this box governs four columns.
    Casilla(VfxImm, "ChkTot", QStringLiteral("T"), {8, 12, 16, 26}, 800,
            QStringLiteral("Mostrar/Ocultar Columnas (Movimientos TOTAL)."));

    FijarPeriodo(CboMes, QStringLiteral("Seleccione el mes a reportar."));
    // A double click passes its column to MostrarDocumentosMovimiento, which opens documents only
    // for the movement columns.
    ConectarGrillaReporte(VfxImm, QStringLiteral("Rojo: (Saldo Cero)"), [this](int c) { MostrarDocumentosMovimiento(c); });
    DisponerReporte(QStringLiteral("Mes a reportar:"), AnchosImm());
}

int FrmBexImm::Mes() const { return DatoSeleccionado(CboMes); }
FrmBexRep* FrmBexImm::Visor() const { return visor_.data(); }

void FrmBexImm::ConfigurarGrillas() {
    ConfigurarEncabezadoGrilla(*VfxImm, TitulosImm());
    ConfigurarAnchosGrilla(*VfxImm, AnchosImm());
    ConfigurarEncabezadoGrilla(*VfxPrg, {QStringLiteral("ImpId"), QStringLiteral("PrgId")});
    ConfigurarAnchosGrilla(*VfxPrg, {800, 800});
    ConfigurarEncabezadoGrilla(*VfxImp, {QStringLiteral("ImpId"), QStringLiteral("SelId"), QStringLiteral("ImpSM"),
                                         QStringLiteral("ImpRM"), QStringLiteral("ImpCM"), QStringLiteral("ImpAP"),
                                         QStringLiteral("ImpAN"), QStringLiteral("ImpSdo"), QStringLiteral("SumSdo"),
                                         QStringLiteral("Dif")});
    ConfigurarAnchosGrilla(*VfxImp, {700, 700, 800, 800, 800, 800, 800, 1000, 1000, 800});
}

void FrmBexImm::Preparar(Conexion&) {
    ConfigurarGrillas();
    CargarComboMeses(CboMes);
    reporte_ = ReporteImm{};
}

void FrmBexImm::Vaciar() {
    VentanaReporte::Vaciar();
    for (Grilla* g : {VfxImm, VfxPrg, VfxImp}) LimpiarGrilla(*g, false);
    reporte_ = ReporteImm{};
}

// ---------------------------------------------------------------- "&Generar"

void FrmBexImm::Generar() {
    // Nothing happens until a month is chosen.
    if (!PeriodoElegido()) return;
    const int mes = Mes();
    const int anio = GestionActual;
    Veredicto rechazo;
    bool conMovimientos = true;
    // The sequence check and the movement query share one connection. The movement query runs only
    // when the sequence is accepted, and a failed connection ends Generar here.
    if (!Datos().Ejecutar([&](Conexion& db) {
            rechazo = VerificarSecuenciaImm(db, mes, anio);
            if (!rechazo) conMovimientos = ExistenMovimientosMes(db, mes, anio);
        }))
        return;
    // A refusal shows its reason. Declining to generate a month without ledger movements rejects
    // the period with an empty message.
    if (rechazo) return RechazarPeriodo(rechazo->Mensaje());
    if (!conMovimientos &&
        !MostrarMensajePregunta(QStringLiteral("Este mes no tiene movimientos en Kárdex Valorado.\n"
                                               "¿Desea generar el (IMM) de todas formas?"),
                                QStringLiteral("Exc")))
        return RechazarPeriodo(QString());

    // The progress window stays open only around the generation itself and is closed whether or
    // not it succeeded.
    PrepararProgreso(QStringLiteral("Generando..."));
    MostrarProgresoSinModo(this);
    ReporteImm generado;
    // The report is built into a local, so reporte_ keeps its previous contents when the work
    // fails; only a completed run replaces it.
    const bool hecho = Datos().Ocupado().Ejecutar([&](Conexion& db) { generado = GenerarImm(db, mes, anio); });
    CerrarProgreso();
    if (!hecho) return;
    reporte_ = std::move(generado);
    MostrarReporte();
    // The combo is marked only after the grids show the new report.
    MarcarGenerado(CboMes);
}

void FrmBexImm::MostrarReporte() {
    // Headers and widths of all three grids are set again before the rows are appended, so a
    // regenerated or adjusted report is laid out from scratch.
    ConfigurarGrillas();
    AgregarFilasDe(*VfxImm, reporte_.lineas, [](const LineaImm& l) { return l.Celdas(); });
    AgregarFilasDe(*VfxPrg, reporte_.programas,
                   [](const ProgramaImm& p) { return QStringList{QString::number(p.impId), QString::number(p.prgId)}; });
    AgregarFilasDe(*VfxImp, reporte_.lineasImp, [this](const LineaImp& li) {
        // The first VfxImp cell is the programme part's ImpId, looked up from the line's prgId
        // through reporte_. This ties each line to a row of VfxPrg.
        return QStringList{QString::number(reporte_.ImpIdPrograma(li.prgId)), QString::number(li.selId),
                           NumeroATexto(li.sm), NumeroATexto(li.rm), NumeroATexto(li.cm), NumeroATexto(li.ap),
                           NumeroATexto(li.an), NumeroATexto(li.sdo), li.sumSdo.Texto(), li.dif.Texto()};
    });
    // Column 26 is SFM-T, so rows whose total closing balance is zero are coloured red.
    ColorearFilasCero(*VfxImm, 26);
    // Each box reads total/moved. For example, 120 medicines of which 45 moved shows "120/45".
    TxtMed->setText(QStringLiteral("%1/%2").arg(reporte_.medicamentos).arg(reporte_.medicamentosMovidos));
    TxtIns->setText(QStringLiteral("%1/%2").arg(reporte_.insumos).arg(reporte_.insumosMovidos));
    TxtRea->setText(QStringLiteral("%1/%2").arg(reporte_.reactivos).arg(reporte_.reactivosMovidos));
}

// ---------------------------------------------------------------- "&Aceptar"

void FrmBexImm::EnCancelar(const QString& mensaje) {
    // Every refusal on the save path goes through here, so each one leaves "&Cancelar" yellow and
    // focused.
    MostrarMensajeAdvertencia(mensaje);
    FijarColorFondo(CmdCancelar, ColorAmarillo);
    CmdCancelar->setFocus();
}

bool FrmBexImm::ValidarGuardado() {
    const QString mes = CboMes->currentText();
    const QString correccion = QStringLiteral("Administración > Acerca del Sistema PLUVA o presione (F11).");
    bool negativos = false;
    // Negative lot balances are checked in the database first. A connection failure also blocks
    // the save.
    if (!Datos().Ejecutar([&](Conexion& db) { negativos = ExistenLotesNegativos(db); })) return false;
    if (negativos) {
        EnCancelar(QStringLiteral("¡Hay lotes con saldos negativos!\n\nAntes de guardar el (IMM) debe correjir "
                                  "estos saldos en:\n") + correccion);
        return false;
    }
    // A kardex difference is adjusted once in reporte_ and shown again. Only a difference that
    // survives the adjustment refuses the save, and the SFM-T check below then sees the adjusted
    // figures.
    if (ExisteDiferenciaKardex(reporte_)) {
        AjustarDiferenciaKardex(reporte_);
        MostrarReporte();
        // Worded as the program always has, without a blank before "por".
        if (ExisteDiferenciaKardex(reporte_)) {
            EnCancelar(QStringLiteral("No puede guardar el (IMM) de ") + mes +
                       QStringLiteral("por que existe diferencia de saldos con el Kárdex Valorado."));
            return false;
        }
    }
    // Negative total closing balances block the save even after the reconciliation.
    if (ExistenSaldosFinalesNegativos(reporte_)) {
        EnCancelar(QStringLiteral("No se puede guardar el (IMM) de ") + mes +
                   QStringLiteral(" con saldos negativos en la columna SFM-T.\n\nPara correjir estos saldos ir a:\n") +
                   correccion);
        return false;
    }
    return true;
}

bool FrmBexImm::PreguntasGuardar() {
    const QString mes = CboMes->currentText();
    if (!MostrarMensajePregunta(QStringLiteral("¿Desea guardar el (IMM) de ") + mes + QStringLiteral("?"),
                                QStringLiteral("Que"))) {
        // Declining returns the focus to "&Aceptar" and stops the save.
        EnfocarAceptar();
        return false;
    }
    // Every month, December too, is saved only once it has ended.
    if (!MesFinalizado(reporte_.anio, reporte_.mes, Hoy())) {
        MostrarMensajeAdvertencia(QStringLiteral("No se puede guardar el (IMM) de ") + mes +
                                  QStringLiteral(" sin fianlizar el mes, espere a los primeros dias del proximo mes."));
        EnfocarAceptar();
        return false;
    }
    // The December save closes the period: three confirmations and then the backup, chained with
    // || so any "no" or a failed backup stops the chain. The backup is attempted only after all
    // three answers are yes.
    if (reporte_.mes == 12) {
        const QString anio = QString::number(GestionActual);
        if (!MostrarMensajePregunta(QStringLiteral("¿Desea guardar el (IMM) de ") + mes +
                                        QStringLiteral(" y cerrar la gestión ") + anio + QStringLiteral("?"),
                                    QStringLiteral("Que")) ||
            !MostrarMensajePregunta(QStringLiteral("¿Esta totalmente seguro de cerrar la gestión ") + anio +
                                        QStringLiteral("?"),
                                    QStringLiteral("Exc")) ||
            !MostrarMensajePregunta(QStringLiteral("Antes de cerrar la gestión ") + anio +
                                        QStringLiteral(" es necesario que guarde un Back Up del Sistema PLUVA.\n"
                                                       "¿Desea guardar un Back Up del Sistema PLUVA?"),
                                    QStringLiteral("Exc")) ||
            !GuardarBackUpCierre()) {
            EnfocarAceptar();
            return false;
        }
    }
    return true;
}

void FrmBexImm::ConfigurarGuardado(Trabajo& trabajo) {
    // A duplicate error while saving is shown as a refusal, with "&Cancelar" yellow and focused.
    trabajo.SiDuplicado([this](const ErrorDuplicado& e) { EnCancelar(e.Mensaje()); });
}

int FrmBexImm::GuardarReporte(Conexion& db) {
    // The last argument is true only for December, the month that closes the period. The returned
    // immId is what this hook hands back to the save.
    guardado_ = GuardarImm(db, reporte_, CboMes->currentText(), reporte_.mes == 12);
    return guardado_.immId;
}

void FrmBexImm::ReporteGuardado() {
    // The message includes the number of programme parts saved with the report.
    MostrarGuardadoConProgramas(QStringLiteral("El (IMM) de ") + CboMes->currentText(), QStringLiteral("(IMMP)"),
                                reporte_.programas.size());
}

bool FrmBexImm::GuardarBackUpCierre() {
    const QString anio = QString::number(GestionActual);
    Tarea respaldo;
    // The proposed backup path is built from the current period and the facility code.
    respaldo.elegir = [] {
        return ObtenerDialogos().GuardarArchivo(QStringLiteral("Guardar Back Up (Sistema PLUVA)"),
                                                QStringLiteral("Back Up Sistema PLUVA (*.plv)"),
                                                RutaPropuestaRespaldoCierre(GestionActual, CodigoEstablecimiento));
    };
    respaldo.verificar = [](QString& ruta) {
        // The backup extension is added first, so the existence check and the replace question see
        // the final file name.
        ruta = RutaRespaldoConExtension(ruta);
        return !QFileInfo::exists(ruta) ||
               MostrarMensajePregunta(QStringLiteral("Exite un Back Up con el mismo nombre.\n( ") + QFileInfo(ruta).fileName() +
                                          QStringLiteral(" )\n¿Desea remplazar el Back Up existente?"),
                                      QStringLiteral("Exc"));
    };
    // Compacted, the safety copy in the program folder, then the user's (GuardarRespaldoCierre).
    respaldo.tituloProgreso = QStringLiteral("Guardando el Back Up...");
    // ejecutar fills this when compaction fails and terminado reads it, so both lambdas capture it
    // by reference.
    QString errorCompactacion;
    respaldo.ejecutar = [&errorCompactacion](const QString& ruta, const AvisoCopia& aviso) {
        return GuardarRespaldoCierre(ruta, GestionActual, CodigoEstablecimiento, aviso, &errorCompactacion);
    };
    respaldo.terminado = [&anio, &errorCompactacion](const QString&, const ResultadoCopia& resultado) {
        // On success, a compaction error only adds the notice that the backup was saved
        // uncompacted. A failure reports that the period was not closed and includes the copy's
        // error text.
        if (resultado.correcto) AvisarSinCompactar(errorCompactacion, QStringLiteral("El Back Up se guardó sin compactar."));
        if (resultado.correcto)
            MostrarMensajeInformacion(QStringLiteral("El Back Up antes de cerrar gestión ") + anio +
                                      QStringLiteral(" se guardó correctamente."));
        else
            MostrarMensajeError(QStringLiteral("No se pudo guardar el Back Up antes de cerrar la gestión ") + anio +
                                QStringLiteral("; la gestión no se cerró.\n\n") + resultado.error);
    };
    // The task's result is what PreguntasGuardar sees: false stops the December save.
    return CorrerTarea(respaldo, this);
}

// ---------------------------------------------------------------- F5, tooltips, drill-down

void FrmBexImm::ImprimirGuardado() {
    // The saved IMM in the report viewer, which prints it; its "&Cancelar" comes back here.
    if (auto* v = FrmBexRep::AbrirDirecto(visor_, QStringLiteral("BexRepImm"), this))
        v->CargarImm(idGuardado_, reporte_.mes, CboMes->currentText());
}

QString FrmBexImm::AyudaCelda(int fila, int columna) const {
    // Data rows get the supply help; row 0 describes each column heading.
    if (fila >= 1) return AyudaFilaSuministro(*VfxImm, fila);
    if (columna == 4) return QStringLiteral("Concentración/Unidad de Manejo.");
    // Maps a group's three source columns to sources 1–3. For column 10, fuente(9) names source 10
    // − 9 + 1 = 2.
    const auto fuente = [&](int primera) { return NombreFuenteReporte(columna - primera + 1) + QStringLiteral("."); };
    if (columna >= 5 && columna <= 7) return QStringLiteral("Saldo Inicio del Mes ") + fuente(5);
    if (columna == 8) return QStringLiteral("Saldo Inicio del Mes TOTAL.");
    if (columna >= 9 && columna <= 11) return QStringLiteral("Recibido en el Mes ") + fuente(9);
    if (columna == 12) return QStringLiteral("Recibido en el Mes TOTAL.");
    if (columna >= 13 && columna <= 15) return QStringLiteral("Consumo del Mes ") + fuente(13);
    if (columna == 16) return QStringLiteral("Consumo del Mes TOTAL.");
    if (columna >= 17 && columna <= 19) return QStringLiteral("Ajuste Positivo (+) ") + fuente(17);
    if (columna >= 20 && columna <= 22) return QStringLiteral("Ajuste Negativo (-) ") + fuente(20);
    if (columna >= 23 && columna <= 25) return QStringLiteral("Saldo Final del Mes ") + fuente(23);
    if (columna == 26) return QStringLiteral("Saldo Final del Mes TOTAL.");
    return QString();
}

void FrmBexImm::MostrarDocumentosMovimiento(int columna) {
    PeticionDetalle peticion;
    int fuente = 0;
    // Receipts and consumption have a total column that asks for every source (fuente 0). For
    // example, column 11 gives source 11 − 8 = 3, and column 12 gives 0.
    if (columna >= 9 && columna <= 12) {
        peticion.lista = QStringLiteral("ListaEntradasPorSuministroMes");
        fuente = columna == 12 ? 0 : columna - 8;
    } else if (columna >= 13 && columna <= 16) {
        peticion.lista = QStringLiteral("ListaRecetariosPorSuministroMes");
        fuente = columna == 16 ? 0 : columna - 12;
    } else if (columna >= 17 && columna <= 19) {
        peticion.lista = QStringLiteral("ListaPositivosPorSuministroMes");
        fuente = columna - 16;
    } else if (columna >= 20 && columna <= 22) {
        peticion.lista = QStringLiteral("ListaNegativosPorSuministroMes");
        fuente = columna - 19;
    } else {
        return;
    }
    peticion.mes = Mes();
    peticion.fuente = fuente;
    // The month and source travel with the clicked row's supply to the documents list.
    AbrirDocumentosSuministro(this, *VfxImm, columna, peticion);
}

} // namespace pluva
