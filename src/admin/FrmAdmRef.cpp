#include "admin/FrmAdmRef.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>

#include "core/ayudas.h"
#include "core/basedatos.h"
#include "core/combos.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "core/filtros.h"
#include "core/grillas.h"
#include "core/mensajes.h"
#include "core/menus_emergentes.h"
#include "core/rutas.h"
#include "core/validadores.h"
#include "domain/combos_dominio.h"
#include "platform/grilla.h"
#include "reports/escritor.h"
#include "ui/busqueda.h"
#include "ui/controles.h"
#include "ui/programas.h"
#include "ui/tamano.h"

namespace pluva {
namespace {

struct ClaveReferencia {
    const char* clave;
    ListaReferencia lista;
    const char* titulo;      // after "Administración > Referencias > "
    const char* plantilla;   // "Pre" list (or the only one)
    const char* plantillaRel;
};

const ClaveReferencia kClaves[] = {
    {"AdmRefMed", ListaReferencia::Medicamentos, "Lista de Medicamentos Esenciales", "AdmRefMed.kvx", ""},
    {"AdmRefIns", ListaReferencia::Insumos, "Lista de Insumos Esenciales", "AdmRefIns.kvx", ""},
    {"AdmRefRea", ListaReferencia::Reactivos, "Lista de Reactivos Esenciales", "AdmRefRea.kvx", ""},
    {"AdmRefPrs", ListaReferencia::Prestaciones, "Lista de Servicios ", "AdmRefPre.kvx", "AdmRefPreRel.kvx"},
    {"AdmRefPrp", ListaReferencia::Prestaciones, "Lista de Servicios ", "AdmRefPrp.kvx", "AdmRefPrpRel.kvx"},
    {"AdmRefDia", ListaReferencia::Diagnosticos, "Lista de Diagnósticos", "AdmRefDia.kvx", ""},
    {"AdmRefPrg", ListaReferencia::Programas, "Lista de Programas de Salud", "AdmRefPrg.kvx", ""},
    {"AdmRefBqs", ListaReferencia::Botiquines, "Lista de Botiquines", "AdmRefBqs.kvx", ""},
    {"AdmRefEst", ListaReferencia::Establecimientos, "Lista de Establecimientos de Salud", "AdmRefEst.kvx", ""},
    {"AdmRefMun", ListaReferencia::Municipios, "Lista de Municipios", "AdmRefMun.kvx", ""},
    {"AdmRefCoo", ListaReferencia::Coordinaciones, "Lista de Coordinaciones de Red", "AdmRefCoo.kvx", ""},
    {"AdmRefEqu", ListaReferencia::Equivalencias, "Lista de Equivalencias", "AdmRefEqu.kvx", ""},
};

const ClaveReferencia* BuscarClave(const QString& clave) {
    for (const auto& c : kClaves)
        if (clave == QLatin1String(c.clave)) return &c;
    return nullptr;
}

const QString PrefijoTitulo = QStringLiteral("Administración > Referencias > ");

QString TituloInicial(const QString& clave) {
    const ClaveReferencia* c = BuscarClave(clave);
    if (!c) return QStringLiteral("Administración > Referencias");
    QString t = PrefijoTitulo + QString::fromUtf8(c->titulo);
    if (clave == QLatin1String("AdmRefPrs")) t += NombreFuente1;
    if (clave == QLatin1String("AdmRefPrp")) t += NombreFuente2;
    return t;
}

QString Imagen(const QString& clave) {
    if (clave == QLatin1String("AdmRefPrs")) {
        if (NombreFuente1 == QStringLiteral("Ley Nº 812")) return QStringLiteral("AdmRefPrsL812.jpg");
        if (NombreFuente1 == QLatin1String("ZEB")) return QStringLiteral("AdmRefPrsZEB.jpg");
    }
    return clave + QStringLiteral(".jpg");
}

// Index of the separator between the facility's classifications and the monitoring groups.
int IndiceSeparador(const QComboBox* combo) {
    for (int i = 0; i < combo->count(); ++i)
        if (DatoCombo(combo, i) == 0 && combo->itemText(i).startsWith(QLatin1Char('-'))) return i;
    return -1;
}

} // namespace

FrmAdmRef::FrmAdmRef(const QString& clave, QWidget* padre) : VentanaLista(clave, "FrmAdmRef", padre) {
    if (const ClaveReferencia* c = BuscarClave(clave)) lista_ = c->lista;
    setWindowTitle(TituloInicial(clave));

    PicTit = CrearImagenTitulo(this, Imagen(clave));

    CrearBotones();
    CmdBuscar = CrearBoton(this, "CmdBuscar", QStringLiteral("?"));
    InstalarAyuda(CmdBuscar, QStringLiteral("BUS"));
    CboCol = CrearCombo(this, "CboCol");
    CboBus = CrearCombo(this, "CboBus");
    TxtBus = CrearTexto(this, "TxtBus", 32767);
    TxtBu1 = CrearTexto(this, "TxtBu1", 32767);
    TxtBu2 = CrearTexto(this, "TxtBu2", 32767);
    TxtBu3 = CrearTexto(this, "TxtBu3", 32767);
    ChkBus = CrearCasilla(this, "ChkBus", QStringLiteral("Búsqueda Automática (F2)"));
    ChkAgr = CrearCasilla(this, "ChkAgr", QStringLiteral("Agrupar"));
    VfxRef = CrearGrilla(this, "VfxRef");
    // As wide as the widest list the key shows (the services keys show two).
    if (const ClaveReferencia* c = BuscarClave(clave)) {
        std::vector<ListaReferencia> listas = {c->lista};
        if (c->lista == ListaReferencia::Prestaciones) listas.push_back(ListaReferencia::PrestacionesRelacionadas);
        int ancho = 0;
        for (ListaReferencia l : listas) {
            int suma = 0;
            for (int a : DisenoGrilla(l).anchos) suma += std::max(0, a);
            ancho = std::max(ancho, suma);
        }
        FijarAnchoDisenado(VfxRef, ancho);
    }

    auto* l = new QGridLayout(this);
    l->addWidget(PicTit, 0, 0, 1, 8);
    l->addWidget(CboCol, 1, 0, 1, 2);
    l->addWidget(TxtBus, 1, 2, 1, 3);
    l->addWidget(TxtBu1, 1, 2);
    l->addWidget(TxtBu2, 1, 3);
    l->addWidget(TxtBu3, 1, 4);
    l->addWidget(CboBus, 1, 2, 1, 3);
    l->addWidget(CmdBuscar, 1, 5);
    l->addWidget(ChkBus, 1, 6);
    l->addWidget(ChkAgr, 1, 7);
    l->addWidget(VfxRef, 2, 0, 1, 8);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(CmdNuevo);
    botones->addWidget(CmdImprimir);
    botones->addWidget(CmdCancelar);
    l->addLayout(botones, 3, 0, 1, 8);

    barra_ = new BarraBusqueda(this, {CboCol, TxtBus, TxtBu1, TxtBu2, TxtBu3, CboBus, CmdBuscar, ChkBus, VfxRef});
    barra_->enterSoloTecleado = true;
    barra_->buscar = [this] { Buscar(); };
    barra_->tresCajas = [](const QString& c) { return CajasDeOpcion(c) == CajasBusqueda::TresCajas; };
    barra_->usaGrupos = [](const QString& c) { return CajasDeOpcion(c) == CajasBusqueda::Grupos; };
    barra_->alElegirColumna = [this](int) { CboCol_Click(); };
    connect(ChkAgr, &QCheckBox::toggled, this, [this](bool marcado) { Agrupar(marcado); });
    connect(VfxRef, &Grilla::TeclaPresionada, this, [this](int tecla, Qt::KeyboardModifiers) { VfxRef_KeyDown(tecla); });
    ConectarGrillaVentana(this, *VfxRef, false);

    // Opening: nothing listed yet, the search controls grey and disabled.
    TxtBu1->hide();
    TxtBu2->hide();
    TxtBu3->hide();
    CboBus->hide();
    FijarCampos({CboCol, CboBus, TxtBus, TxtBu1, TxtBu2, TxtBu3},
                {CboCol, CboBus, TxtBus, TxtBu1, TxtBu2, TxtBu3, ChkBus, ChkAgr});
    AgregarGrilla(VfxRef);
    Iniciar();
}

// ---------------------------------------------------------------- search controls

// A group column lists its groups (the facility's classifications, then the monitoring ones).
void FrmAdmRef::CboCol_Click() {
    const QString opcion = CboCol->currentText();
    if (CajasDeOpcion(opcion) != CajasBusqueda::Grupos) return;
    CboBus->clear();
    const int tipo = TipoMonitoreo(opcion);
    Datos().Ejecutar([&](Conexion& db) {
        CargarCombo(CboBus, tipo == 1 ? OpcionesMonitoreos(db, tipo) : OpcionesClasificaciones(db, tipo));
    });
    CboBus->setCurrentIndex(-1);
}

void FrmAdmRef::VfxRef_KeyDown(int tecla) {
    if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && FilaSeleccionada(*VfxRef) && CmdImprimir->isEnabled()) {
        VfxRef->ConsumirTecla();
        CmdImprimir->setFocus();
    }
}

// ---------------------------------------------------------------- lists

// Which list the key shows: the services keys ask for it (and for the programme).
bool FrmAdmRef::PrepararLista() {
    const ClaveReferencia* c = BuscarClave(Clave());
    if (!c) return false;
    listaElegida_ = false;
    fuente_ = 0;
    programa_ = 0;
    const bool fuente1 = Clave() == QLatin1String("AdmRefPrs");
    if (!fuente1 && Clave() != QLatin1String("AdmRefPrp")) {
        lista_ = c->lista;
        listaElegida_ = true;
        return true;
    }
    if (!fuente1) {
        const auto programa = ElegirProgramaConServicios(CmdNuevo);
        if (!programa) return false;
        ProgramaSeleccionado = programa->id;
    }
    ContextoMenu = QStringLiteral("Boton");
    OpcionMenu = 0;
    AccionMenu = QStringLiteral("0");
    const QString sigla = SiglaProgramaSeleccionado;
    MostrarMenuEmergente(PropietarioMenu::Variable, QStringLiteral("MnuPre"), CmdNuevo->mapToGlobal(QPoint(0, -60)),
                         [fuente1, sigla](QMenu& menu) {
                             for (QAction* a : menu.actions()) {
                                 const QString n = a->objectName();
                                 if (fuente1 && (n == QLatin1String("MnuPreLip") || n == QLatin1String("MnuPrePrp")))
                                     a->setVisible(false);
                                 if (!fuente1 && (n == QLatin1String("MnuPreLis") || n == QLatin1String("MnuPrePre")))
                                     a->setVisible(false);
                                 if (!fuente1 && n == QLatin1String("MnuPreLip")) a->setText(QStringLiteral("Servicios ") + sigla);
                                 if (!fuente1 && n == QLatin1String("MnuPrePrp"))
                                     a->setText(QStringLiteral("Servicios ") + sigla + QStringLiteral(" Relacionados"));
                             }
                         });
    if (AccionMenu != QLatin1String("Pre") && AccionMenu != QLatin1String("Rel")) return false;
    lista_ = AccionMenu == QLatin1String("Pre") ? ListaReferencia::Prestaciones : ListaReferencia::PrestacionesRelacionadas;
    fuente_ = fuente1 ? 1 : 2;
    programa_ = fuente1 ? 0 : ProgramaSeleccionado;
    if (!fuente1)
        setWindowTitle(PrefijoTitulo + QStringLiteral("Lista de Servicios ") + NombreFuente2 + QStringLiteral(" - ") +
                       SiglaProgramaSeleccionado);
    listaElegida_ = true;
    return true;
}

void FrmAdmRef::Listar(Conexion& db, bool conBusqueda) {
    const DisenoGrillaReferencia& d = DisenoGrilla(lista_);
    ConfigurarEncabezadoGrilla(*VfxRef, d.titulos);
    ConfigurarAnchosGrilla(*VfxRef, d.anchos);

    const BusquedaLista b = barra_->Criterio();
    CriterioReferencia criterio;
    criterio.columna = b.columna;
    criterio.txtBus = b.texto;
    criterio.txtBu1 = b.texto1;
    criterio.txtBu2 = b.texto2;
    criterio.txtBu3 = b.texto3;
    criterio.buscarAlEscribir = b.automatica;
    criterio.grupo = DatoSeleccionado(CboBus);
    const int separador = IndiceSeparador(CboBus);
    criterio.esClasificacion = separador >= 0 && CboBus->currentIndex() >= 0 && CboBus->currentIndex() < separador;
    consulta_ = ConstruirConsultaReferencia(lista_, conBusqueda, criterio, fuente_, programa_);
    try {
        CargarGrillaConNulos(*VfxRef, db, consulta_.sql, consulta_.parametros, consulta_.columnas, consulta_.mensajeVacio,
                             consulta_.confirmar);
    } catch (const ErrorConexion&) {
        throw;
    } catch (const ErrorBaseDatos& e) {
        MostrarMensajeError(QStringLiteral("No se pudo leer la lista.\n") + e.Mensaje());
    }
    if (ChkAgr->isChecked()) Agrupar(true);
}

bool FrmAdmRef::Cargar(Conexion& db) {
    if (!PrepararLista()) return false;
    barra_->Vaciar();
    CargarComboOpciones(CboCol, OpcionesBusqueda(lista_, fuente_ != 2), 1);
    LimpiarGrilla(*VfxRef, true);
    Listar(db, false);
    ChkAgr->setVisible(lista_ == ListaReferencia::PrestacionesRelacionadas);
    return true;
}

void FrmAdmRef::Cargado() { CargarPreferenciaBusqueda(ChkBus, CmdBuscar); }

void FrmAdmRef::Buscar() {
    if (Estado() != EstadoLista::Activa || !listaElegida_) return;
    // A monitoring column needs a group: without one nothing is searched.
    if (TipoMonitoreo(CboCol->currentText()) != 0 && CboBus->currentIndex() < 0) {
        CboBus->setFocus();
        return;
    }
    Datos().Ejecutar([this](Conexion& db) { Listar(db, true); });
}

void FrmAdmRef::Imprimir(Conexion&) {
    const ClaveReferencia* c = BuscarClave(Clave());
    if (!c) return;
    const char* plantilla = lista_ == ListaReferencia::PrestacionesRelacionadas ? c->plantillaRel : c->plantilla;
    NumeroRegistros = VfxRef->Rows() - 1;
    PeticionReporte peticion;
    peticion.sql = consulta_.sql;
    peticion.parametros = consulta_.parametros;
    peticion.plantilla = QStringLiteral("\\Reportes\\") + QString::fromLatin1(plantilla);
    peticion.filaInicial = 6;
    peticion.clave = QStringLiteral("AdmRef");
    ExportarReporteConsulta(peticion);
}

void FrmAdmRef::Vaciar() {
    barra_->Vaciar();
    ChkAgr->setChecked(false);
    LimpiarGrilla(*VfxRef, false);
}

void FrmAdmRef::EstadoFijado(EstadoLista estado) {
    if (estado == EstadoLista::Activa) return;
    ChkAgr->hide();
    CmdBuscar->setEnabled(false);
}

// Each service shown once beside its related supplies: equal cells of the code, name and
// cost columns merged downwards.
void FrmAdmRef::Agrupar(bool agrupar) {
    VfxRef->clearSpans();
    if (!agrupar) return;
    const int filas = VfxRef->Rows();
    for (int c = 0; c <= 2 && c < VfxRef->Cols(); ++c) {
        int inicio = 1;
        for (int r = 2; r <= filas; ++r) {
            if (r < filas && VfxRef->TextMatrix(r, c) == VfxRef->TextMatrix(inicio, c)) continue;
            if (r - inicio > 1) VfxRef->setSpan(inicio, c, r - inicio, 1);
            inicio = r;
        }
    }
}

} // namespace pluva
