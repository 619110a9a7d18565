/*
 * Lets the user export a month's consolidation file. Nuevo loads the facility and fills a month
 * list and a nine-row indicator grid. Picking a month reads which monthly reports exist and the
 * indicator counts, and Aceptar checks these before handing over to the inherited task, which
 * calls ElegirArchivo, Verificar, Ejecutar and Terminado in turn. editando_ tells
 * CmdCancelar_Click whether to reset the form or close the window; Inactivar clears it at start
 * and after a successful export.
 */
#include "files/FrmAdmHerExp.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ayudas.h"
#include "core/combos.h"
#include "core/contexto.h"
#include "core/grillas.h"
#include "core/mensajes.h"
#include "core/validadores.h"
#include "domain/establecimiento.h"
#include "files/consolidacion.h"
#include "platform/dialogos.h"
#include "platform/grilla.h"
#include "ui/cajas.h"
#include "ui/controles.h"
#include "ui/tamano.h"

namespace pluva {

namespace {

// Status texts written into the report boxes. CmdAceptar_Click compares the boxes with kFalta, so
// these exact strings decide whether the export may go on.
const QString kGenerado = QStringLiteral("Generado");
const QString kFalta = QStringLiteral("Falta Generar");
// Design widths for the grid's three columns; the number column gets zero width.
const std::vector<int> kAnchos = {0, 13700, 1050};
// Grid legend explaining the colors that CboMes_Click gives the four NO-essential rows.
const QString kLeyenda = QStringLiteral("Blanco: (Solo Esenciales)\nAmarillo: (de 1 a 50 NO Esenciales)\n"
                                        "Naranja: (de 51 a 200 NO Esenciales)\nRojo: (más de 200 NO Esenciales)");

// The nine indicator labels in grid order: row i+1 shows label i and later receives cuentas[i].
// The last label reads NombreFuente1 at each call, so a changed source name appears on the next
// Nuevo.
QStringList Indicadores() {
    return {QStringLiteral("Número de suministros esenciales para reportar"),
            QStringLiteral("Número de suministros NO esenciales para reportar"),
            QStringLiteral("Número de medicamentos esenciales para reportar"),
            QStringLiteral("Número de medicamentos NO esenciales para reportar"),
            QStringLiteral("Número de insumos esenciales para reportar"),
            QStringLiteral("Número de insumos NO esenciales para reportar"),
            QStringLiteral("Número de reactivos esenciales para reportar"),
            QStringLiteral("Número de reactivos NO esenciales para reportar"),
            QStringLiteral("Número de servicios ") + NombreFuente1 + QStringLiteral(" para reportar")};
}

}  // namespace

// Builds the form and starts it inactive: the month list, the grid and Aceptar are disabled, the
// boxes are in the shadow color, and only Nuevo is usable.
FrmAdmHerExp::FrmAdmHerExp(const QString& clave, QWidget* padre) : VentanaTarea(clave, "FrmAdmHerExp", padre) {
    setWindowTitle(QStringLiteral("Administración > Herramientas > Exportar Archivo de Conslolidación (AC)"));
    auto* titulo = new QLabel(QStringLiteral("Exportar Archivo de Consolidación (AC)"), this);
    QFont f = titulo->font();
    f.setBold(true);
    titulo->setFont(f);
    CboMes = CrearCombo(this, "CboMes");
    TxtGes = CajaInformativa(this, "TxtGes", 10, 14);
    TxtCod = CajaInformativa(this, "TxtCod", 20, 14);
    TxtImm = CajaInformativa(this, "TxtImm", 20, 14);
    TxtRep = CajaInformativa(this, "TxtRep", 20, 14);
    TxtCpt = CajaInformativa(this, "TxtCpt", 20, 14);
    VfxInd = CrearGrilla(this, "VfxInd");
    FijarAnchoDisenado(VfxInd, kAnchos);
    CrearBotones(QStringLiteral("Exportar archivo de consolidación (AC)."));
    CmdNuevo = CrearBotonAyuda(this, "CmdNuevo", QStringLiteral("&Nuevo"),
                               QStringLiteral("Habilitar ventana para exportar un archivo de consolidación (AC)."));
    connect(CmdNuevo, &QPushButton::clicked, this, &FrmAdmHerExp::CmdNuevo_Click);

    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(titulo);
    auto* rejilla = new QGridLayout;
    AgregarRotulada(rejilla, QStringLiteral("Mes que desea exportar:"), CboMes, 0, 0);
    AgregarRotulada(rejilla, QStringLiteral("Gestión:"), TxtGes, 1, 0);
    AgregarRotulada(rejilla, QStringLiteral("Código PI (Punto de Información):"), TxtCod, 1, 2);
    AgregarRotulada(rejilla, QStringLiteral("IMM:"), TxtImm, 2, 0);
    AgregarRotulada(rejilla, QStringLiteral("REPES:"), TxtRep, 2, 2);
    AgregarRotulada(rejilla, QStringLiteral("CPT:"), TxtCpt, 2, 4);
    rejilla->setColumnStretch(6, 1);
    raiz->addLayout(rejilla);
    raiz->addWidget(VfxInd, 1);
    AgregarFilaBotones(raiz, {CmdNuevo, CmdAceptar, CmdCancelar});

    InstalarFoco(CboMes, VfxInd);
    // activated is emitted only when the user picks an item, not when code fills the combo, so
    // CargarComboMeses in CmdNuevo_Click reads no month.
    connect(CboMes, QOverload<int>::of(&QComboBox::activated), this, [this](int) { CboMes_Click(); });
    ConectarGrillaVentana(this, *VfxInd, true, [] { return kLeyenda; });
    connect(VfxInd, &Grilla::TeclaPresionada, this, [this](int tecla, Qt::KeyboardModifiers) {
        // Enter in the grid jumps to Aceptar while Aceptar is enabled, consuming the key so the
        // grid does not handle it as well.
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && CmdAceptar->isEnabled()) {
            VfxInd->ConsumirTecla();
            CmdAceptar->setFocus();
        }
    });
    Inactivar();
    PintarControles({CboMes, TxtGes, TxtCod, TxtImm, TxtRep, TxtCpt}, ColorSombraBoton);
    DeshabilitarGrilla(*VfxInd);
    CmdNuevo->setFocus();
}

// Leaves Nuevo as the only way on; editando_ set to false makes Cancelar close the window.
void FrmAdmHerExp::Inactivar() {
    editando_ = false;
    CboMes->setEnabled(false);
    VfxInd->setEnabled(false);
    CmdAceptar->setEnabled(false);
    CmdNuevo->setEnabled(true);
}

// Resets the grid before reading anything, then in one call on the data connection loads the
// facility, checks for pending updates and asks whether the PI code is registered in the health
// networks. pendientes starts false and enRedes starts true, so a failed read raises neither
// warning.
void FrmAdmHerExp::CmdNuevo_Click() {
    LimpiarGrilla(*VfxInd, true);
    CboMes->clear();
    ConfigurarEncabezadoGrilla(*VfxInd, {QStringLiteral("NroPre"), QStringLiteral("Indicadores del archivo de consolidación (AC)"),
                                         QStringLiteral("Respuesta")});
    ConfigurarAnchosGrilla(*VfxInd, kAnchos);
    bool pendientes = false, enRedes = true;
    Datos().Ejecutar([&](Conexion& db) {
        if (const Veredicto aviso = CargarEstablecimiento(db)) MostrarRechazo(*aviso);
        pendientes = ExistenActualizacionesPendientes(db);
        enRedes = CodigoEnRedes(db, CodigoEstablecimiento);
    });
    CargarComboMeses(CboMes);
    const QStringList indicadores = Indicadores();
    // One header row plus nine indicator rows; column 2 stays empty until a month is chosen.
    VfxInd->SetRows(1 + indicadores.size());
    for (int i = 0; i < indicadores.size(); ++i) {
        VfxInd->SetTextMatrix(i + 1, 0, QString::number(i + 1));
        VfxInd->SetTextMatrix(i + 1, 1, indicadores[i]);
    }
    for (QLineEdit* t : {TxtImm, TxtRep, TxtCpt}) t->clear();
    TxtGes->setText(QString::number(GestionActual));
    TxtCod->setText(CodigoEstablecimiento);
    PintarControles({CboMes, TxtGes, TxtCod, TxtImm, TxtRep, TxtCpt}, ColorBlanco);
    HabilitarGrilla(*VfxInd);
    // Neither warning stops the form, which is enabled after them; the PI code box stays red where
    // the user can see it.
    if (pendientes) {
        FijarColorFondo(CmdNuevo, ColorCaraBoton);
        MostrarMensajeAdvertencia(QStringLiteral("¡El Sistema PLUVA no tiene las actualizaciones necesarias para enviar "
                                                 "información al nivel superior!\r\rVea actualizaciones en:\r"
                                                 "Administración > Acerca del Sistema PLUVA o presione (F11)."));
    }
    if (!enRedes) {
        FijarColorFondo(TxtCod, ColorRojo);
        MostrarMensajeAdvertencia(QStringLiteral("EL código PI (") + TxtCod->text() +
                                  QStringLiteral(") no se encuentra registrado en la estructura de redes de salud del HOLV-VE."));
    }
    editando_ = true;
    CboMes->setEnabled(true);
    VfxInd->setEnabled(true);
    CmdAceptar->setEnabled(true);
    CmdNuevo->setEnabled(false);
    CboMes->setFocus();
}

// If the read fails, the method returns with the combo white and the boxes unchanged. On success,
// CPT shows "No necesita" when the month does not need one.
void FrmAdmHerExp::CboMes_Click() {
    if (CboMes->currentIndex() < 0) return;
    FijarColorFondo(CboMes, ColorBlanco);
    const int mes = DatoCombo(CboMes, CboMes->currentIndex());
    RevisionMes r;
    if (!Datos().Ejecutar([&](Conexion& db) { r = RevisarMesConsolidacion(db, mes, GestionActual); })) return;
    TxtImm->setText(r.imm ? kGenerado : kFalta);
    TxtRep->setText(r.repes ? kGenerado : kFalta);
    TxtCpt->setText(!r.cptNecesario ? QStringLiteral("No necesita") : r.cpt ? kGenerado : kFalta);
    for (int i = 0; i < 9; ++i) VfxInd->SetTextMatrix(i + 1, 2, QString::number(r.cuentas[i]));
    // Rows 2, 4, 6 and 8 hold the NO-essential counts at indices 1, 3, 5 and 7, so fila - 1 picks
    // each row's own count; for example, row 4 is colored from cuentas[3].
    for (int fila : {2, 4, 6, 8}) ColorearFila(*VfxInd, fila, BandaNoEsenciales(r.cuentas[fila - 1]), false);
    VfxInd->SetRow(1);
    FijarColorFondo(CboMes, ColorAmarillo);
    CboMes->setFocus();
}

// The checks run in order and stop at the first failure, each one returning focus to the month.
// The report checks compare with kFalta, so a box holding "Generado", "No necesita" or nothing at
// all passes; a PI code of "0" is refused.
void FrmAdmHerExp::CmdAceptar_Click() {
    if (ValidarComboVacio(CboMes, QStringLiteral("Seleccione el mes que desea exportar."))) return;
    const QString mes = CboMes->currentText();
    const auto falla = [this](const QString& m) {
        MostrarMensajeAdvertencia(m);
        CboMes->setFocus();
    };
    if (TxtImm->text() == kFalta) return falla(QStringLiteral("Falta generar el (IMM) del mes de ") + mes + QLatin1Char('.'));
    if (TxtRep->text() == kFalta) return falla(QStringLiteral("Falta generar el (REPES) del mes de ") + mes + QLatin1Char('.'));
    if (TxtCpt->text() == kFalta) return falla(QStringLiteral("Falta generar el (CPT) del mes de correspondiente."));
    if (TxtCod->text().trimmed() == QLatin1String("0")) return falla(QStringLiteral("El código PI es incorrecto."));
    if (!MostrarMensajePregunta(QStringLiteral("¿Desea exportar el archivo de consolidación (AC) de ") + mes +
                                    QStringLiteral(" de ") + TxtGes->text() + QLatin1Char('?'),
                                QStringLiteral("Que"))) {
        FijarColorFondo(CmdAceptar, ColorAmarillo);
        return;
    }
    VentanaTarea::CmdAceptar_Click();
}

// Proposes a file name built from the year, the month's text and the facility code.
QString FrmAdmHerExp::ElegirArchivo() {
    return ObtenerDialogos().GuardarArchivo(QStringLiteral("Exportar Archivo de Consolidación (AC)"),
                                            QStringLiteral("Exportar Archivo de Consolidación (*.con)"),
                                            NombreConsolidacion(GestionActual, CboMes->currentText(), CodigoEstablecimiento));
}

// Only an existing file needs a question; refusing keeps the export from running and paints
// Aceptar yellow again.
bool FrmAdmHerExp::Verificar(QString& archivo) {
    if (!QFileInfo::exists(archivo)) return true;
    if (MostrarMensajePregunta(QStringLiteral("Exite un archivo de consolidación (AC) con el mismo nombre.\r(") +
                                   QFileInfo(archivo).fileName() + QStringLiteral(").\r¿Desea remplazar el archivo existente?"),
                               QStringLiteral("Exc")))
        return true;
    FijarColorFondo(CmdAceptar, ColorAmarillo);
    return false;
}

// Any compaction failure is kept in errorCompactacion_ for Terminado.
ResultadoCopia FrmAdmHerExp::Ejecutar(const QString& archivo, const AvisoCopia& aviso) {
    return ExportarConsolidacion(archivo, aviso, &errorCompactacion_);
}

// The compaction warning appears only after a successful export. Success shows the form as done
// and inactivates it, so Cancelar then closes the window, and the month text still in the combo
// names the month in the message.
void FrmAdmHerExp::Terminado(const QString& archivo, const ResultadoCopia& resultado) {
    if (resultado.correcto)
        AvisarSinCompactar(errorCompactacion_, QStringLiteral("El archivo de consolidación (AC) se guardó sin compactar."));
    if (!resultado.correcto) {
        MostrarMensajeError(QStringLiteral("No se pudo exportar el archivo de consolidación (AC).\n(") +
                            QFileInfo(archivo).fileName() + QStringLiteral(")\n\n") + resultado.error);
        FijarColorFondo(CmdAceptar, ColorAmarillo);
        return;
    }
    QuitarColoresGrilla(*VfxInd);
    PintarControles({CboMes, TxtGes, TxtCod, TxtImm, TxtRep, TxtCpt}, ColorAqua);
    ResaltarGrilla(*VfxInd);
    FijarColorFondo(CmdAceptar, ColorCaraBoton);
    Inactivar();
    MostrarMensajeInformacion(QStringLiteral("El archivo de consolidación (AC) de ") + CboMes->currentText() +
                              QStringLiteral(" se exporto correctamente."));
    FijarColorFondo(CmdCancelar, ColorAmarillo);
    CmdCancelar->setFocus();
}

// Outside editing, Cancelar closes the window. While editing, it empties the combo, every box and
// the grid, and returns to the inactive form without closing.
void FrmAdmHerExp::CmdCancelar_Click() {
    if (!editando_) {
        Cerrar();
        return;
    }
    CboMes->clear();
    for (QLineEdit* t : {TxtGes, TxtCod, TxtImm, TxtRep, TxtCpt}) t->clear();
    LimpiarGrilla(*VfxInd, false);
    PintarControles({CboMes, TxtGes, TxtCod, TxtImm, TxtRep, TxtCpt}, ColorSombraBoton);
    Inactivar();
    CmdNuevo->setFocus();
}

} // namespace pluva
