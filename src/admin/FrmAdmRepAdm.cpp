/*
 * Fills a read-only summary screen with the facility record, counts of the registers, technical
 * data and the system users, then exports it to a report. The constructor builds every box from
 * the kCajas table and keeps it in cajas_ by name. Cargar writes the boxes through Texto and sets
 * the flags pendientes_ and codigoRegistrado_; Cargado turns those flags into warnings; Imprimir
 * reads the boxes back through Valor into the request. Every name passed to Texto or Valor must be
 * in kCajas, because looking up an unknown name gives a null box.
 */
#include "admin/FrmAdmRepAdm.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "admin/establecimiento_registro.h"
#include "core/ayudas.h"
#include "core/contexto.h"
#include "core/fechas.h"
#include "core/grillas.h"
#include "core/mensajes.h"
#include "core/validadores.h"
#include "domain/conteos.h"
#include "domain/establecimiento.h"
#include "domain/fechas_reglas.h"
#include "platform/grilla.h"
#include "reports/escritor.h"
#include "ui/cajas.h"
#include "ui/controles.h"
#include "ui/tamano.h"

namespace pluva {

namespace {

// One box of the screen; an empty label gives a label with no text and no colon.
struct DefinicionCaja {
    const char* nombre;
    const char* etiqueta;
    int seccion;      // 0 facility, 1 registers, 2 technical data
    int linea;        // line of the section, as designed
    int caracteres;   // the box's width in characters; 0: the room left on its line
};

// The order is the layout: a new line starts whenever section or line differs from the entry
// before, so the boxes of one line must be consecutive, and within it they appear left to right.
const DefinicionCaja kCajas[] = {
    {"TxtEst", "Establecimiento de Salud (ES)", 0, 1, 0}, {"TxtCod", "Código PI", 0, 1, 10},
    {"TxtMun", "Municipio (MU)", 0, 2, 0},
    {"TxtCoo", "Coordinación de Red (CR)", 0, 3, 0}, {"TxtDep", "Servicio Departamental de Salud (SEDES)", 0, 3, 0},
    {"TxtDir", "Dirección", 0, 4, 0},
    {"TxtTel", "Teléfono/Celular", 0, 5, 0}, {"TxtTip", "Tipo de Farmacia", 0, 5, 0},
    {"TxtNiv", "Nivel de Atención", 0, 6, 14}, {"TxtMax", "Nivel de Abastecimiento Máximo (Meses)", 0, 6, 5},
    {"TxtMin", "Nivel de Abastecimiento Mínimo (Meses)", 0, 6, 5},
    {"TxtRes", "Responsable del Establecimiento de Salud", 0, 7, 0},
    {"TxtSu1", "Suministros Seleccionados", 1, 1, 8}, {"TxtSu2", "Esenciales", 1, 1, 8}, {"TxtSu3", "NO Esenciales", 1, 1, 8},
    {"TxtMe1", "Medicamentos Seleccionados", 1, 2, 8}, {"TxtMe2", "Esenciales", 1, 2, 8}, {"TxtMe3", "NO Esenciales", 1, 2, 8},
    {"TxtIn1", "Insumos Seleccionados", 1, 3, 8}, {"TxtIn2", "Esenciales", 1, 3, 8}, {"TxtIn3", "NO Esenciales", 1, 3, 8},
    {"TxtRe1", "Reactivos Seleccionados", 1, 4, 8}, {"TxtRe2", "Esenciales", 1, 4, 8}, {"TxtRe3", "NO Esenciales", 1, 4, 8},
    {"TxtPre", "Prestaciones Seleccionadas", 1, 5, 8}, {"TxtDia", "Diagnósticos Registrados", 1, 5, 8},
    {"TxtPac", "Pacientes Registrados", 1, 5, 8},
    {"TxtAfi", "Pacientes Atendidos", 1, 6, 8}, {"TxtPro", "Proveedores Registrados", 1, 6, 8},
    {"TxtRep", "Representantes registrados", 1, 6, 8},
    {"TxtGes", "Gestión", 2, 1, 6}, {"TxtCer", "Gestiones cerradas", 2, 1, 6}, {"TxtFun", "Funcionamiento", 2, 1, 0},
    {"TxtFch", "Último registro (Sistema)", 2, 2, 10}, {"TxtHor", "", 2, 2, 8}, {"TxtKar", "Último registro (Kárdex)", 2, 2, 10},
    {"TxtMov", "Último movimiento registrado", 2, 3, 0},
};

// Formats as day/month/four-digit year; an invalid date gives an empty string.
QString FechaTexto(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

}  // namespace

FrmAdmRepAdm::FrmAdmRepAdm(const QString& clave, QWidget* padre) : VentanaLista(clave, "FrmAdmRepAdm", padre) {
    setWindowTitle(QStringLiteral("Administración > Reportes > Administrativos"));
    FijarTamanoDisenado(this, 15210, 9435);  // the design fills the client area

    // Three sections of labelled boxes, each line as designed. The facility's lines are a
    // label and its box, the boxes of texts taking the room their line leaves; the counts
    // and dates stand in columns of three, at the width of what they show.
    auto* raiz = new QVBoxLayout(this);
    raiz->setSpacing(4);
    const char* secciones[] = {"Datos del Establecimiento de Salud", "Datos de Registros", "Datos Técnicos"};
    // Indexed by DefinicionCaja::seccion, so every entry's section must be 0, 1 or 2.
    QGridLayout* rejillas[3];
    for (int s = 0; s < 3; ++s) {
        auto* g = new QGroupBox(QString::fromUtf8(secciones[s]), this);
        rejillas[s] = new QGridLayout(g);
        rejillas[s]->setVerticalSpacing(3);
        rejillas[s]->setContentsMargins(9, 4, 9, 4);
        raiz->addWidget(g);
    }
    std::vector<QWidget*> cajas;
    QHBoxLayout* linea = nullptr;
    // State carried from entry to entry: the current horizontal line of section 0, the next grid
    // column of the other sections, and the previous entry's place.
    int columna = 0, lineaAnterior = -1, seccionAnterior = -1;
    for (const DefinicionCaja& c : kCajas) {
        auto* t = CrearTexto(this, c.nombre, 300);
        t->setEnabled(false);
        t->setReadOnly(true);
        if (c.caracteres > 0) FijarCaracteres(t, c.caracteres);
        cajas_.insert(QString::fromLatin1(c.nombre), t);
        cajas.push_back(t);
        const bool nueva = c.seccion != seccionAnterior || c.linea != lineaAnterior;
        seccionAnterior = c.seccion;
        lineaAnterior = c.linea;
        auto* etiqueta = new QLabel(*c.etiqueta ? QString::fromUtf8(c.etiqueta) + QLatin1Char(':') : QString(), this);
        QGridLayout* g = rejillas[c.seccion];
        if (c.seccion == 0) {
            // The first label of each line in the section's first column, the rest on its line.
            if (nueva) {
                linea = new QHBoxLayout;
                // Lines are numbered from 1 in the table, grid rows from 0.
                g->addWidget(etiqueta, c.linea - 1, 0);
                g->addLayout(linea, c.linea - 1, 1);
            } else {
                linea->addSpacing(8);
                linea->addWidget(etiqueta);
            }
            linea->addWidget(t, c.caracteres > 0 ? 0 : 1);
            continue;
        }
        if (nueva) columna = 0;
        g->addWidget(etiqueta, c.linea - 1, columna);
        // Label and box pairs take two grid columns each, and a box of width 0 spans to column 6.
        // TxtFun, third on its line, has its label at column 4 and its box at 5 with span 7 - 4 -
        // 1 = 2; TxtMov, alone, spans columns 1 to 6.
        g->addWidget(t, c.linea - 1, columna + 1, 1, c.caracteres > 0 ? 1 : 7 - columna - 1);
        columna += 2;
    }
    rejillas[0]->setColumnStretch(1, 1);
    for (int s = 1; s < 3; ++s) rejillas[s]->setColumnStretch(6, 1);  // the room left, at the right
    auto* grupoUsuarios = new QGroupBox(QStringLiteral("Usuarios Registrados"), this);
    VfxAdm = CrearGrilla(grupoUsuarios, "VfxAdm");
    (new QVBoxLayout(grupoUsuarios))->addWidget(VfxAdm);
    // The user grid takes the height left by the three sections.
    raiz->addWidget(grupoUsuarios, 1);
    CrearBotones();
    AgregarFilaBotones(raiz, {CmdImprimir, CmdNuevo, CmdCancelar});
    InstalarFoco(VfxAdm);

    // Enter on a selected user, while printing is allowed, is consumed and moves the focus to the
    // print button instead of reaching the grid.
    connect(VfxAdm, &Grilla::TeclaPresionada, this, [this](int tecla, Qt::KeyboardModifiers) {
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && FilaSeleccionada(*VfxAdm) && CmdImprimir->isEnabled()) {
            VfxAdm->ConsumirTecla();
            CmdImprimir->setFocus();
        }
    });
    ConectarGrillaVentana(this, *VfxAdm, false);

    // The boxes only show: painted by state, never enabled.
    FijarCampos(cajas, {});
    AgregarGrilla(VfxAdm);
    Iniciar();
}

void FrmAdmRepAdm::Texto(const char* nombre, const QString& valor) { cajas_.value(QString::fromLatin1(nombre))->setText(valor); }

QString FrmAdmRepAdm::Valor(const char* nombre) const { return cajas_.value(QString::fromLatin1(nombre))->text(); }

bool FrmAdmRepAdm::Cargar(Conexion& db) {
    // Each load starts from an empty grid with its two-column header.
    LimpiarGrilla(*VfxAdm, true);
    ConfigurarEncabezadoGrilla(*VfxAdm, {QStringLiteral("UsuId"), QStringLiteral("Usuarios del Sistema PLUVA")});
    ConfigurarAnchosGrilla(*VfxAdm, {0, 14750});
    // A verdict from CargarEstablecimiento is shown, but loading goes on.
    if (const Veredicto aviso = CargarEstablecimiento(db)) MostrarRechazo(*aviso);
    Texto("TxtRes", ResponsableReporte(db));
    Texto("TxtEst", ClaseEstablecimiento + QLatin1Char(' ') + NombreEstablecimiento);
    Texto("TxtCod", CodigoEstablecimiento);
    Texto("TxtMun", MunicipioEstablecimiento);
    Texto("TxtCoo", RedSalud);
    Texto("TxtDep", NombreDepartamento);
    Texto("TxtDir", DireccionEstablecimiento);
    Texto("TxtTel", TelefonoEstablecimiento);
    Texto("TxtTip", TipoEstablecimiento);
    Texto("TxtNiv", NivelEstablecimiento);
    Texto("TxtMax", MesesMaximo);
    Texto("TxtMin", MesesMinimo);
    Texto("TxtFch", FechaTexto(FechaUltimoIngreso));
    Texto("TxtHor", HoraUltimoIngreso);

    // Each counter pairs a box name with a function that takes only the connection; the loop runs
    // one count per box, in this order.
    const std::pair<const char*, int (*)(Conexion&)> contadores[] = {
        {"TxtSu1", ContarSeleccion}, {"TxtSu2", ContarSeleccionEsenciales}, {"TxtSu3", ContarSeleccionNoEsenciales},
        {"TxtMe1", ContarMedicamentos}, {"TxtMe2", ContarMedicamentosEsenciales},
        {"TxtMe3", ContarMedicamentosNoEsenciales}, {"TxtIn1", ContarInsumos}, {"TxtIn2", ContarInsumosEsenciales},
        {"TxtIn3", ContarInsumosNoEsenciales}, {"TxtRe1", ContarReactivos}, {"TxtRe2", ContarReactivosEsenciales},
        {"TxtRe3", ContarReactivosNoEsenciales}};
    for (const auto& [caja, contar] : contadores) Texto(caja, QString::number(contar(db)));
    Texto("TxtPre", QString::number(ContarPrestaciones(db, true, 0, 0)));
    Texto("TxtDia", QString::number(ContarDiagnosticos(db, true, 0, 0)));
    Texto("TxtPac", QString::number(ContarPacientes(db)));
    Texto("TxtAfi", QString::number(ContarPacientesAtendidos(db)));
    Texto("TxtPro", QString::number(ContarProveedores(db)));
    Texto("TxtRep", QString::number(ContarRepresentantes(db)));
    Texto("TxtGes", QString::number(GestionActual));
    Texto("TxtCer", QString::number(ContarGestionesCerradas(db)));

    // At restriction 1 or below the working time shows 0. Otherwise it shows the time elapsed from
    // the start date to the last login date, followed by the start date in brackets, and an
    // invalid start date leaves TxtFun untouched.
    if (RestriccionActual <= 1) {
        Texto("TxtFun", QStringLiteral("0"));
    } else if (const QDate inicio = InicioFuncionamiento(db); inicio.isValid()) {
        Texto("TxtFun", CalcularTiempoTranscurrido(inicio, FechaUltimoIngreso) + QStringLiteral(" (") + FechaTexto(inicio) +
                            QLatin1Char(')'));
    }
    Texto("TxtKar", ObtenerUltimaFechaMovimiento(db));
    Texto("TxtMov", UltimoMovimientoReporte(db));
    CargarGrilla(*VfxAdm, db, ConsultaUsuariosReporte(), {}, 2, QString(), true);
    // Both flags are read only by Cargado, which warns after loading.
    pendientes_ = ExistenActualizacionesPendientes(db);
    // The code checked is the one just shown in TxtCod, not read again.
    codigoRegistrado_ = ExisteCodigoEstablecimiento(db, Valor("TxtCod"));
    return true;
}

// With the defaults (no pending updates, code registered) no warning shows, so a load that never
// reached the flags warns of nothing.
void FrmAdmRepAdm::Cargado() {
    if (pendientes_) {
        FijarColorFondo(CmdNuevo, ColorCaraBoton);
        MostrarMensajeAdvertencia(QStringLiteral("¡El Sistema PLUVA no tiene las actualizaciones necesarias para su correcto "
                                                 "funcionamiento!\n\nVea actualizaciones en:\n"
                                                 "Administración > Acerca del Sistema PLUVA o presione (F11)."));
    }
    if (!codigoRegistrado_) {
        FijarColorFondo(Caja(QStringLiteral("TxtCod")), ColorRojo);
        MostrarMensajeAdvertencia(QStringLiteral("EL código PI (") + Valor("TxtCod") +
                                  QStringLiteral(") no se encuentra registrado en la estructura de redes de salud del "
                                                 "HOLV-VE."));
    }
}

void FrmAdmRepAdm::Imprimir(Conexion&) {
    // The position in this list is the request's value index: 0 to 11 the supply counts, 12 to 17
    // the other counts, 18 to 20 TxtGes, TxtCer and TxtFun, 21 TxtFch, 22 TxtKar and 23 TxtMov.
    const char* parametros[] = {"TxtSu1", "TxtSu2", "TxtSu3", "TxtMe1", "TxtMe2", "TxtMe3", "TxtIn1", "TxtIn2",
                                "TxtIn3", "TxtRe1", "TxtRe2", "TxtRe3", "TxtPre", "TxtDia", "TxtPac", "TxtAfi",
                                "TxtPro", "TxtRep", "TxtGes", "TxtCer", "TxtFun", "TxtFch", "TxtKar", "TxtMov"};
    NumeroRegistros = VfxAdm->Rows() - 1;
    PeticionReporte peticion;
    // The bound must stay equal to the length of parametros.
    for (int i = 0; i < 24; ++i) peticion.Valor(i) = Valor(parametros[i]);
    // The date and hour of the last login, joined only when an hour was stored.
    const QString hora = Valor("TxtHor").trimmed();
    // Overwrites value 21, which the loop filled from TxtFch: the date alone, or the date, a comma
    // and the hour when TxtHor holds more than spaces.
    peticion.Valor(21) = hora.isEmpty() ? Valor("TxtFch") : Valor("TxtFch") + QStringLiteral(", ") + hora;
    // The report's user rows are given as the grid's query, not taken from the grid's cells.
    peticion.sql = ConsultaUsuariosReporte();
    peticion.plantilla = QStringLiteral("Reportes/AdmRepAdm.kvx");
    peticion.filaInicial = 58;
    peticion.clave = QStringLiteral("AdmRepAdm");
    peticion.proteger = true;
    ExportarReporteConsulta(peticion);
}

void FrmAdmRepAdm::Vaciar() {
    // Clears every box and the grid; the warning flags are left as they are.
    for (QLineEdit* t : cajas_) t->clear();
    LimpiarGrilla(*VfxAdm, false);
}

void FrmAdmRepAdm::CmdCancelar_Click() {
    CancelarAdministracion();
}

} // namespace pluva
