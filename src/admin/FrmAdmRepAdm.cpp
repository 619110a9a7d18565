#include "admin/FrmAdmRepAdm.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "admin/establecimiento_registro.h"
#include "admin/ventana_registro.h"
#include "core/ayudas.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "core/fechas.h"
#include "core/grillas.h"
#include "core/mensajes.h"
#include "core/validadores.h"
#include "domain/conteos.h"
#include "domain/establecimiento.h"
#include "domain/fechas_reglas.h"
#include "domain/restriccion.h"
#include "platform/grilla.h"
#include "reports/escritor.h"

namespace pluva {

namespace {

struct DefinicionCaja {
    const char* nombre;
    const char* etiqueta;
    int seccion;  // 0 facility, 1 registers, 2 technical data
};

const DefinicionCaja kCajas[] = {
    {"TxtEst", "Establecimiento de Salud (ES)", 0}, {"TxtCod", "Código PI", 0},
    {"TxtMun", "Municipio (MU)", 0}, {"TxtCoo", "Coordinación de Red (CR)", 0},
    {"TxtDep", "Servicio Departamental de Salud (SEDES)", 0}, {"TxtDir", "Dirección", 0},
    {"TxtTel", "Teléfono/Celular", 0}, {"TxtTip", "Tipo de Farmacia", 0}, {"TxtNiv", "Nivel de Atención", 0},
    {"TxtMax", "Nivel de Abastecimiento Máximo (Meses)", 0}, {"TxtMin", "Nivel de Abastecimiento Mínimo (Meses)", 0},
    {"TxtRes", "Responsable del Establecimiento de Salud", 0},
    {"TxtSu1", "Suministros Seleccionados", 1}, {"TxtSu2", "Esenciales", 1}, {"TxtSu3", "NO Esenciales", 1},
    {"TxtMe1", "Medicamentos Seleccionados", 1}, {"TxtMe2", "Esenciales", 1}, {"TxtMe3", "NO Esenciales", 1},
    {"TxtIn1", "Insumos Seleccionados", 1}, {"TxtIn2", "Esenciales", 1}, {"TxtIn3", "NO Esenciales", 1},
    {"TxtRe1", "Reactivos Seleccionados", 1}, {"TxtRe2", "Esenciales", 1}, {"TxtRe3", "NO Esenciales", 1},
    {"TxtPre", "Prestaciones Seleccionadas", 1}, {"TxtDia", "Diagnósticos Registrados", 1},
    {"TxtPac", "Pacientes Registrados", 1}, {"TxtAfi", "Pacientes Atendidos", 1},
    {"TxtPro", "Proveedores Registrados", 1}, {"TxtRep", "Representantes registrados", 1},
    {"TxtGes", "Gestión", 2}, {"TxtCer", "Gestiones cerradas", 2}, {"TxtFun", "Funcionamiento", 2},
    {"TxtFch", "Último registro (Sistema)", 2}, {"TxtHor", "", 2}, {"TxtKar", "Último registro (Kárdex)", 2},
    {"TxtMov", "Último movimiento registrado", 2},
};

// The users query: active users with their personal data, department, profession and post.
const QString kConsultaUsuarios = QStringLiteral(
    "SELECT a.UsuId, b.DsrNom || ' ' || b.DsrApe || ' ' || b.DsrApm || ', ' || b.DsrIde || ' ' || c.DepSgs || ',  ' || "
    "e.PrfNom || ',  ' || d.CarNom || ' - (' || a.UsuNom || ')' "
    "FROM TblUsuarios AS a INNER JOIN TblDispensadores AS b ON a.DsrId = b.DsrId "
    "INNER JOIN TblDepartamentos AS c ON b.DepCod = c.DepCod INNER JOIN TblCargos AS d ON b.CarId = d.CarId "
    "INNER JOIN TblProfesiones AS e ON b.PrfId = e.PrfId "
    "WHERE a.UsuId > 0 AND a.UsuAct = 1");

QString FechaTexto(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

}  // namespace

FrmAdmRepAdm::FrmAdmRepAdm(QWidget* padre) : QWidget(padre) {
    setObjectName(QStringLiteral("FrmAdmRepAdm"));
    setWindowTitle(QStringLiteral("Administración > Reportes > Administrativos"));

    auto* raiz = new QVBoxLayout(this);
    const char* secciones[] = {"Datos del Establecimiento de Salud", "Datos de Registros", "Datos Técnicos"};
    QGridLayout* rejillas[3];
    int posicion[3] = {0, 0, 0};
    for (int s = 0; s < 3; ++s) {
        auto* g = new QGroupBox(QString::fromUtf8(secciones[s]), this);
        rejillas[s] = new QGridLayout(g);
        raiz->addWidget(g);
    }
    for (const DefinicionCaja& c : kCajas) {
        auto* t = CrearTexto(this, c.nombre, 300);
        t->setEnabled(false);
        t->setReadOnly(true);
        cajas_.insert(QString::fromLatin1(c.nombre), t);
        orden_ << QString::fromLatin1(c.nombre);
        const int k = posicion[c.seccion]++;
        QGridLayout* g = rejillas[c.seccion];
        g->addWidget(new QLabel(*c.etiqueta ? QString::fromUtf8(c.etiqueta) + QLatin1Char(':') : QString(), this), k / 3,
                     (k % 3) * 2);
        g->addWidget(t, k / 3, (k % 3) * 2 + 1);
    }
    auto* grupoUsuarios = new QGroupBox(QStringLiteral("Usuarios Registrados"), this);
    VfxAdm = new Grilla(grupoUsuarios);
    VfxAdm->setObjectName(QStringLiteral("VfxAdm"));
    (new QVBoxLayout(grupoUsuarios))->addWidget(VfxAdm);
    raiz->addWidget(grupoUsuarios, 1);
    CmdImprimir = CrearBoton(this, "CmdImprimir", QStringLiteral("&Imprimir"));
    CmdNuevo = CrearBoton(this, "CmdNuevo", QStringLiteral("&Nuevo"));
    CmdCancelar = CrearBoton(this, "CmdCancelar", QStringLiteral("&Cancelar"));
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(CmdImprimir);
    botones->addWidget(CmdNuevo);
    botones->addWidget(CmdCancelar);
    raiz->addLayout(botones);
    for (QPushButton* b : {CmdImprimir, CmdNuevo, CmdCancelar}) InstalarFoco(b);
    InstalarFoco(VfxAdm);
    InstalarAyuda(CmdNuevo, QStringLiteral("NU4"));
    InstalarAyuda(CmdImprimir, QStringLiteral("IM1"));
    InstalarAyuda(CmdCancelar, QStringLiteral("CA1"));

    connect(CmdNuevo, &QPushButton::clicked, this, &FrmAdmRepAdm::CmdNuevo_Click);
    connect(CmdImprimir, &QPushButton::clicked, this, &FrmAdmRepAdm::CmdImprimir_Click);
    connect(CmdCancelar, &QPushButton::clicked, this, &FrmAdmRepAdm::CmdCancelar_Click);
    connect(VfxAdm, &Grilla::TeclaPresionada, this, [this](int tecla, Qt::KeyboardModifiers) {
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && FilaSeleccionada(*VfxAdm) && CmdImprimir->isEnabled())
            CmdImprimir->setFocus();
    });
    ConectarGrillaVentana(this, *VfxAdm, false);

    for (QLineEdit* t : cajas_) FijarColorFondo(t, ColorSombraBoton);
    DeshabilitarGrilla(*VfxAdm);
    VfxAdm->setEnabled(false);
    CmdImprimir->setEnabled(false);
}

void FrmAdmRepAdm::Texto(const char* nombre, const QString& valor) { cajas_.value(QString::fromLatin1(nombre))->setText(valor); }

QString FrmAdmRepAdm::Valor(const char* nombre) const { return cajas_.value(QString::fromLatin1(nombre))->text(); }

void FrmAdmRepAdm::CmdNuevo_Click() {
    if (generado_) return;
    LimpiarGrilla(*VfxAdm, true);
    ConfigurarEncabezadoGrilla(*VfxAdm, {QStringLiteral("UsuId"), QStringLiteral("Usuarios del Sistema PLUVA")});
    ConfigurarAnchosGrilla(*VfxAdm, {0, 14750});
    bool pendientes = false;
    bool codigoRegistrado = true;
    const bool cargado = TrabajarConConexion([&](Conexion& db) {
        CargarEstablecimiento(db);
        {
            Consulta q = db.Consultar(QStringLiteral(
                "SELECT b.ResNom || ' ' || b.ResApe || ' ' || b.ResApm || ', ' || b.ResIde || ' ' || c.DepSgs || ', ' || d.CarNom "
                "FROM TblAdministrativos AS a INNER JOIN TblResponsables AS b ON a.ResId = b.ResId "
                "INNER JOIN TblDepartamentos AS c ON b.DepCod = c.DepCod INNER JOIN TblCargos AS d ON b.CarId = d.CarId "
                "LIMIT 1"));
            if (q.Siguiente()) Texto("TxtRes", q.Texto(0));
        }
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

        if (RestriccionActual <= 1) {
            Texto("TxtFun", QStringLiteral("0"));
        } else {
            const QVariant desde = db.Escalar(QStringLiteral("SELECT UsuFch FROM TblUsuarios WHERE UsuId = 1"));
            if (!desde.isNull()) {
                const QDate inicio = QDate::fromString(desde.toString().left(10), Qt::ISODate);
                Texto("TxtFun", CalcularTiempoTranscurrido(inicio, FechaUltimoIngreso) + QStringLiteral(" (") +
                                    FechaTexto(inicio) + QLatin1Char(')'));
            }
        }
        Texto("TxtKar", ObtenerUltimaFechaMovimiento(db));
        {
            // CROSS JOIN keeps the ledger outside: its rows are walked newest first and the
            // first one with a movement type ends the read (an inner join let the planner
            // sort the whole ledger).
            Consulta q = db.Consultar(QStringLiteral(
                "SELECT a.MovId, b.MvsCla, b.MvsTip, a.MovFch FROM TblMovimiento AS a "
                "CROSS JOIN TblMovimientos AS b ON a.MvsId = b.MvsId ORDER BY a.MovId DESC LIMIT 1"));
            if (q.Siguiente())
                Texto("TxtMov", q.Texto(0) + QStringLiteral(", ") + q.Texto(1) + QStringLiteral(" (") + q.Texto(2) +
                                    QStringLiteral("), ") +
                                    FechaTexto(QDate::fromString(q.Texto(3).left(10), Qt::ISODate)));
        }
        consulta_ = kConsultaUsuarios;
        CargarGrilla(*VfxAdm, db, consulta_, {}, 2, QString(), true);
        pendientes = ExistenActualizacionesPendientes(db);
        codigoRegistrado = ExisteCodigoEstablecimiento(db, Valor("TxtCod"));
    });
    if (!cargado) return;
    for (QLineEdit* t : cajas_) FijarColorFondo(t, ColorBlanco);
    HabilitarGrilla(*VfxAdm);
    if (pendientes) {
        FijarColorFondo(CmdNuevo, ColorCaraBoton);
        MostrarMensajeAdvertencia(QStringLiteral("¡El Sistema PLUVA no tiene las actualizaciones necesarias para su correcto "
                                                 "funcionamiento!\n\nVea actualizaciones en:\n"
                                                 "Administración > Acerca del Sistema PLUVA o presione (F11)."));
    }
    if (!codigoRegistrado) {
        FijarColorFondo(Caja(QStringLiteral("TxtCod")), ColorRojo);
        MostrarMensajeAdvertencia(QStringLiteral("EL código PI (") + Valor("TxtCod") +
                                  QStringLiteral(") no se encuentra registrado en la estructura de redes de salud del "
                                                 "HOLV-VE."));
    }
    generado_ = true;
    VfxAdm->setEnabled(true);
    CmdImprimir->setEnabled(true);
    CmdNuevo->setEnabled(false);
}

void FrmAdmRepAdm::CmdImprimir_Click() {
    if (!generado_) return;
    if (ValidarGrillaVacia(*VfxAdm)) {
        FijarColorFondo(CmdImprimir, ColorAmarillo);
        return;
    }
    const int usuarios = VfxAdm->Rows() - 1;
    setCursor(Qt::WaitCursor);
    setEnabled(false);
    const char* parametros[] = {"TxtSu1", "TxtSu2", "TxtSu3", "TxtMe1", "TxtMe2", "TxtMe3", "TxtIn1", "TxtIn2",
                                "TxtIn3", "TxtRe1", "TxtRe2", "TxtRe3", "TxtPre", "TxtDia", "TxtPac", "TxtAfi",
                                "TxtPro", "TxtRep", "TxtGes", "TxtCer", "TxtFun", "TxtFch", "TxtKar", "TxtMov"};
    for (auto& p : ParametrosReporte) p.clear();
    for (int i = 0; i < 24; ++i) ParametrosReporte[i] = Valor(parametros[i]);
    ParametrosReporte[21] = Valor("TxtFch") + QStringLiteral(", ") + Valor("TxtHor");
    NumeroRegistros = usuarios;
    TrabajarConConexion([this](Conexion&) {
        ExportarReporteConsulta(consulta_, QStringLiteral("Reportes/AdmRepAdm.kvx"), 58, true, true,
                                QStringLiteral("AdmRepAdm"), true);
    });
    unsetCursor();
    setEnabled(true);
    FijarColorFondo(CmdImprimir, ColorAmarillo);
    CmdImprimir->setFocus();
}

void FrmAdmRepAdm::CmdCancelar_Click() {
    if (generado_) {
        for (QLineEdit* t : cajas_) {
            t->clear();
            FijarColorFondo(t, ColorSombraBoton);
        }
        LimpiarGrilla(*VfxAdm, false);
        DeshabilitarGrilla(*VfxAdm);
        generado_ = false;
        VfxAdm->setEnabled(false);
        CmdImprimir->setEnabled(false);
        CmdNuevo->setEnabled(true);
        return;
    }
    // Before any stage row the main window's closing road applies the update profile.
    bool sinEtapas = false;
    try {
        sinEtapas = SinRestricciones(AbrirConexion());
        CerrarConexion();
    } catch (const ErrorBaseDatos&) {
        CerrarConexion();
    }
    if (sinEtapas)
        close();
    else
        CerrarVentanaTrabajo(this);
}

void FrmAdmRepAdm::mousePressEvent(QMouseEvent* evento) {
    if (evento->button() == Qt::RightButton) MostrarMenuFondo(evento->globalPosition().toPoint());
    QWidget::mousePressEvent(evento);
}

} // namespace pluva
