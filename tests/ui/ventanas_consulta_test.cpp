// The kit's list, print-view and graph kinds and the request values, driven through small
// forms built on them as the program's windows are: a list with search, print and a
// drill-down; a drill-down list opened by key with its request; a view opened straight
// after a save that gives the caller's key back; a graph drawn from its grid.
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QHBoxLayout>
#include <QPushButton>

#include "core/basedatos.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "core/grillas.h"
#include "core/menus_emergentes.h"
#include "core/ventanas.h"
#include "platform/grilla.h"
#include "platform/libro.h"
#include "platform/selector_fecha.h"
#include "support/ventana_prueba.h"
#include "ui/consulta.h"
#include "ui/grafica.h"
#include "ui/lista_documentos.h"
#include "ui/modales.h"
#include "ui/peticiones.h"
#include "ui/vista.h"

namespace pluva::prueba {
namespace {

// ---- a list: the posts, searchable by name, printed through the reference layout

class FrmConPrueba : public VentanaConsulta {
public:
    // Iniciar is called from the derived constructor because virtual calls made during the base
    // constructor would not reach this class's overrides.
    FrmConPrueba(const QString& clave, QWidget* padre) : VentanaConsulta(clave, "FrmConPrueba", padre, Opciones()) {
        setWindowTitle(QStringLiteral("Cargos"));
        Iniciar();
    }
    QStringList detalles;

private:
    // This is static because it runs in the mem-initializer, before the object exists. Only the
    // grid name is set, and Columna and Vfx later look the grid up by that name.
    static OpcionesConsulta Opciones() {
        OpcionesConsulta o;
        o.grilla = "VfxCar";
        return o;
    }
    QStringList ColumnasBusqueda() const override { return {QStringLiteral("Código"), QStringLiteral("Nombre")}; }
    // Index 1 picks "Nombre", which is why CboCol shows "Nombre" after CmdNuevo.
    int ColumnaInicial() const override { return 1; }
    void ConfigurarGrilla() override {
        ConfigurarEncabezadoGrilla(*Lista(), {QStringLiteral("Código"), QStringLiteral("Nombre")});
        ConfigurarAnchosGrilla(*Lista(), {1000, 5000});
    }
    // A null b means no search, so every post with CarId > 0 is listed in CarId order. Only a
    // search on "Nombre" adds a prefix LIKE with the typed text as its parameter; a search on
    // "Código" adds no filter. For example, the parameter "RE" keeps RESPONSABLE and REGENTE and
    // drops AUXILIAR. mensajeVacio is the message for an empty table, and mensajeSinResultado is
    // the one shown when a search finds nothing.
    ListadoConsulta Consultar(Conexion&, const BusquedaLista* b) override {
        ListadoConsulta l;
        l.sentencia.sql = QStringLiteral("SELECT CarId, CarNom FROM TblCargos WHERE CarId > 0");
        if (b && b->columna == QLatin1String("Nombre")) {
            l.sentencia.sql += QStringLiteral(" AND CarNom LIKE ? || '%'");
            l.sentencia.parametros << b->texto;
        }
        l.sentencia.sql += QStringLiteral(" ORDER BY CarId");
        l.columnas = 2;
        l.mensajeVacio = QStringLiteral("No hay cargos.");
        l.mensajeSinResultado = QStringLiteral("No hay cargos con esa búsqueda.");
        return l;
    }
    // Returning true lets printing go on with this layout, start row and key.
    bool PrepararImpresion(PeticionReporte& p) override {
        p.plantilla = QStringLiteral("\\Reportes\\AdmRefMed.kvx");
        p.filaInicial = 6;
        p.clave = QStringLiteral("AdmRef");
        return true;
    }
    // Records the clicked row's name and the column index, so a double click on (1, 1) after the
    // AUX search gives "AUXILIAR/1".
    void AbrirDetalle(int fila, int columna) override {
        detalles << Lista()->TextMatrix(fila, 1) + QLatin1Char('/') + QString::number(columna);
    }
};

// Each test gets the AdmCon factory, three posts and user 4. The connection is closed afterwards,
// so windows open their own.
class Consultas : public VentanaPrueba {
protected:
    void SetUp() override {
        VentanaPrueba::SetUp();
        RegistrarVentana(QStringLiteral("AdmCon"),
                         [](const QString& clave, QWidget* padre) { return new FrmConPrueba(clave, padre); });
        Db().Ejecutar(QStringLiteral("INSERT INTO TblCargos (CarId, CarNom) VALUES (1, 'RESPONSABLE'), (2, 'AUXILIAR'), "
                                     "(3, 'REGENTE')"));
        Db().Ejecutar(QStringLiteral("INSERT INTO TblUsuarios (UsuId, UsuNom, UsuBus) VALUES (4, 'ANA', 0)"));
        CerrarConexion();
        UsuarioActual = 4;
    }
    // Starts at row 1 because row 0 is the title row.
    QStringList Columna(int c) {
        QStringList r;
        for (int f = 1; f < Vfx("VfxCar").Rows(); ++f) r << Vfx("VfxCar").TextMatrix(f, c);
        return r;
    }
};

// The search box stays disabled until CmdNuevo makes the list active. Typing "re" arrives as the
// parameter "RE". Cancelar empties the remembered statement.
TEST_F(Consultas, NuevoListaBuscaFiltraYCancelarVacia) {
    auto& v = Abrir<FrmConPrueba>(QStringLiteral("AdmCon"));
    EXPECT_FALSE(Control<QLineEdit>("TxtBus")->isEnabled());
    Pulsar("CmdNuevo");
    EXPECT_EQ(v.Estado(), EstadoLista::Activa);
    EXPECT_EQ(Control<QComboBox>("CboCol")->currentText(), QStringLiteral("Nombre"));
    EXPECT_EQ(Columna(1), (QStringList{"RESPONSABLE", "AUXILIAR", "REGENTE"}));
    Escribir("TxtBus", QStringLiteral("re"));
    Tecla("TxtBus", Qt::Key_Return);
    EXPECT_EQ(Columna(1), (QStringList{"RESPONSABLE", "REGENTE"}));
    // The statement that filled the grid is the one printing repeats, with its values.
    EXPECT_EQ(v.UltimoListado().sentencia.parametros, QVariantList{QStringLiteral("RE")});
    Escribir("TxtBus", QStringLiteral("X"));
    Tecla("TxtBus", Qt::Key_Return);
    EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("No hay cargos con esa búsqueda."));
    Pulsar("CmdCancelar");
    EXPECT_EQ(v.Estado(), EstadoLista::Inactiva);
    EXPECT_TRUE(v.UltimoListado().sentencia.sql.isEmpty());
}

// Printing after an AUX search must repeat that filtered statement. The first 12x6 cells of the
// printed book are scanned for both names.
TEST_F(Consultas, ImprimirRepiteLaSentenciaYDobleClicAbreElDetalle) {
    auto& v = Abrir<FrmConPrueba>(QStringLiteral("AdmCon"));
    Pulsar("CmdNuevo");
    Escribir("TxtBus", QStringLiteral("AUX"));
    Tecla("TxtBus", Qt::Key_Return);
    Pulsar("CmdImprimir");
    ASSERT_EQ(escritorio->vistasPrevias.size(), 1);
    ASSERT_NE(UltimoLibro(), nullptr);
    bool auxiliar = false, responsable = false;
    for (int f = 0; f < 12; ++f)
        for (int c = 0; c < 6; ++c) {
            auxiliar |= UltimoLibro()->Texto(f, c) == QLatin1String("AUXILIAR");
            responsable |= UltimoLibro()->Texto(f, c) == QLatin1String("RESPONSABLE");
        }
    EXPECT_TRUE(auxiliar);
    EXPECT_FALSE(responsable);  // what the search shows is what prints
    Grilla& g = Vfx("VfxCar");
    Q_EMIT g.cellDoubleClicked(1, 1);
    Q_EMIT g.cellDoubleClicked(0, 1);  // the title row opens nothing
    EXPECT_EQ(v.detalles, QStringList{QStringLiteral("AUXILIAR/1")});
}

// A member's own control in the search row (a date picker, before "?", enabled with the
// list), and the grid menu's legend as the member tells it at that moment.
class FrmConFechaPrueba : public FrmConPrueba {
public:
    // AgregarABusqueda puts the picker into the search row. Passing it in AgregarCampos' second
    // list ties its enabled state to the list, as the test checks before and after CmdNuevo.
    FrmConFechaPrueba(const QString& clave, QWidget* padre) : FrmConPrueba(clave, padre) {
        DtpDes = new SelectorFecha(this);
        DtpDes->setObjectName(QStringLiteral("DtpDes"));
        AgregarABusqueda(DtpDes);
        AgregarCampos({}, {DtpDes});
        Iniciar();
    }
    // Gives the widget's index in the search row's layout, so the test can check the order of
    // controls.
    int PosicionEnBusqueda(const char* nombre) const {
        return FilaBuscar()->indexOf(findChild<QWidget*>(QString::fromLatin1(nombre)));
    }
    SelectorFecha* DtpDes = nullptr;

private:
    QString LeyendaGrilla() const override {
        return Lista()->Rows() > 3 ? QStringLiteral("Rojo: (Todos)") : QStringLiteral("Blanco: (Parte)");
    }
};

TEST_F(Consultas, UnControlPropioVaEnLaFilaDeBusquedaYLaGrillaDiceSuLeyenda) {
    RegistrarVentana(QStringLiteral("AdmFec"),
                     [](const QString& clave, QWidget* padre) { return new FrmConFechaPrueba(clave, padre); });
    auto& v = Abrir<FrmConFechaPrueba>(QStringLiteral("AdmFec"));
    // The picker must come after the last text box and directly before CmdBuscar.
    EXPECT_GT(v.PosicionEnBusqueda("DtpDes"), v.PosicionEnBusqueda("TxtBu3"));
    EXPECT_EQ(v.PosicionEnBusqueda("DtpDes") + 1, v.PosicionEnBusqueda("CmdBuscar"));
    EXPECT_FALSE(v.DtpDes->isEnabled());
    Pulsar("CmdNuevo");
    EXPECT_TRUE(v.DtpDes->isEnabled());

    QStringList leyendas;
    FijarMenusEmergentes([&](PropietarioMenu, const QString& menu, const QPoint&, const AjusteMenu&,
                             const QString&) -> std::optional<EleccionMenu> {
        if (menu == QLatin1String("MnuGri")) leyendas << DatosMenuGrilla.leyenda;
        return std::nullopt;
    });
    Q_EMIT Vfx("VfxCar").MenuSolicitado(QPoint());
    Escribir("TxtBus", QStringLiteral("AUX"));
    Tecla("TxtBus", Qt::Key_Return);
    Q_EMIT Vfx("VfxCar").MenuSolicitado(QPoint());
    // Resets the popup hook so later tests get the normal one.
    FijarMenusEmergentes({});
    EXPECT_EQ(leyendas, (QStringList{QStringLiteral("Rojo: (Todos)"), QStringLiteral("Blanco: (Parte)")}));
    Pulsar("CmdCancelar");
    EXPECT_FALSE(v.DtpDes->isEnabled());
}

// ---- requests: a drill-down list that reads its request where it is made, and a view
// made by a plain factory that takes it right after

class FrmOtrLisDetPrueba : public VentanaModal {
public:
    // Copies the request when there is one. The fields are static so the test can still read them
    // after the modal dialog is gone.
    FrmOtrLisDetPrueba(const QString& clave, QWidget* llamador, const PeticionDetalle* p)
        : VentanaModal(clave, "FrmOtrLisDetPrueba", llamador) {
        if (p) recibida = *p;
        tenia = p != nullptr;
    }
    static inline PeticionDetalle recibida;
    static inline bool tenia = false;
};

// Takes the document id only from a PeticionDetalle, and records whether the window was already
// visible when the request arrived.
class FrmTrabajoPrueba : public VentanaTrabajo, public ReceptorPeticion {
public:
    FrmTrabajoPrueba(const QString& clave, QWidget* padre) : VentanaTrabajo(clave, "FrmTrabajoPrueba", padre) {}
    void CargarPeticion(const Peticion& p) override {
        if (const auto* d = ValorPeticion<PeticionDetalle>(p)) documento = d->Id();
        visibleAlRecibir = isVisible();
    }
    int documento = 0;
    bool visibleAlRecibir = true;
};

class Peticiones : public VentanaPrueba {
protected:
    // The static fields survive from test to test, so they are reset here; otherwise a window
    // opened with no request could appear to have one.
    void SetUp() override {
        VentanaPrueba::SetUp();
        RegistrarVentanaPeticion(QStringLiteral("OtrLisDet"), [](const QString& clave, QWidget* padre, const Peticion& p) {
            return new FrmOtrLisDetPrueba(clave, padre, ValorPeticion<PeticionDetalle>(p));
        });
        RegistrarVentana(QStringLiteral("AlmVis"),
                         [](const QString& clave, QWidget* padre) { return new FrmTrabajoPrueba(clave, padre); });
        FrmOtrLisDetPrueba::recibida = {};
        FrmOtrLisDetPrueba::tenia = false;
    }
    // Clears the window opener that a test may have installed.
    void TearDown() override {
        FijarAbridorVentanas({});
        VentanaPrueba::TearDown();
    }
};

TEST_F(Peticiones, ElDetalleLlegaConSuPeticionYLaClaveDelLlamador) {
    auto& llamador = Tomar(new FrmTrabajoPrueba(QStringLiteral("BexImm"), nullptr));
    QString lista;
    // Answers every modal at once with Rejected, recording only which form was shown.
    AlMostrarModal([&](QDialog& d) {
        lista = d.objectName();
        return int(QDialog::Rejected);
    });
    PeticionDetalle p;
    p.lista = QStringLiteral("ListaEntradasPorSuministroMes");
    p.ids = {7};
    p.codigo = QStringLiteral("A01");
    p.mes = 3;
    p.fuente = 2;
    EXPECT_EQ(AbrirDetalleLista(QStringLiteral("OtrLisDet"), &llamador, p), int(QDialog::Rejected));
    EXPECT_EQ(lista, QStringLiteral("FrmOtrLisDetPrueba"));
    ASSERT_TRUE(FrmOtrLisDetPrueba::tenia);
    EXPECT_EQ(FrmOtrLisDetPrueba::recibida.lista, QStringLiteral("ListaEntradasPorSuministroMes"));
    EXPECT_EQ(FrmOtrLisDetPrueba::recibida.Id(), 7);
    EXPECT_EQ(FrmOtrLisDetPrueba::recibida.mes, 3);
    EXPECT_EQ(FrmOtrLisDetPrueba::recibida.fuente, 2);
    // The request also carries the caller's own key.
    EXPECT_EQ(FrmOtrLisDetPrueba::recibida.claveOrigen, QStringLiteral("BexImm"));
    // Opened without a request, the window finds none (nothing stays from the last one).
    MostrarVentanaModal(QStringLiteral("OtrLisDet"), &llamador);
    EXPECT_FALSE(FrmOtrLisDetPrueba::tenia);
    // A key with no registered factory gives -1.
    EXPECT_EQ(MostrarVentanaPeticion(QStringLiteral("NoHay"), &llamador, p), -1);
}

TEST_F(Peticiones, UnaVentanaDeOtraCaracteristicaSeAbrePorClaveConSuDocumento) {
    // The main window's opener, as FrmMdi installs it: made by key with the request.
    QPointer<QWidget> abierta;
    // Makes the window by key with the request, shows it, and remembers the last window opened.
    FijarAbridorVentanas([&](const QString& clave, const Peticion& p) -> QWidget* {
        QWidget* w = CrearVentana(clave, nullptr, p);
        if (w) w->show();
        abierta = w;
        return w;
    });
    PeticionDetalle documento;
    documento.ids = {41};
    auto* w = dynamic_cast<FrmTrabajoPrueba*>(AbrirVentanaPeticion(QStringLiteral("AlmVis"), documento));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->documento, 41);
    EXPECT_FALSE(w->visibleAlRecibir);  // handed before it was shown
    // An unregistered key opens nothing.
    EXPECT_EQ(AbrirVentanaPeticion(QStringLiteral("NoHay"), documento), nullptr);
    EXPECT_TRUE(AbrirVentanaTrabajo(QStringLiteral("AlmVis")));
    // Both windows were made without a parent, so the test deletes them itself.
    delete abierta;
    delete w;
}

// ---- a print view opened straight after a save

struct DocumentoPrueba {
    // A plain struct used as request data, which shows that a request can carry any value type.
    int id = 0;
    QString numero;
};

class FrmVisPrueba : public VentanaVista {
public:
    FrmVisPrueba(const QString& clave, QWidget* padre)
        : VentanaVista(clave, "FrmVisPrueba", padre, Opciones()) {
        Iniciar();
    }
    // A request of another type is ignored and not counted. Each accepted one refills the number
    // box, the header and the search, then lists the lines.
    void CargarPeticion(const Peticion& p) override {
        const auto* d = ValorPeticion<DocumentoPrueba>(p);
        if (!d) return;
        ++cargas;
        MostrarNumeros(d->numero, QString::number(d->id));
        MostrarCabecera({{QStringLiteral("Documento:"), d->numero}, {QStringLiteral("Mes:"), QStringLiteral("Marzo")}});
        PrepararBusqueda({QStringLiteral("Código"), QStringLiteral("Nombre")}, 1);
        Mostrar();
    }
    int cargas = 0;

private:
    static OpcionesVista Opciones() {
        OpcionesVista o;
        o.lista = QStringLiteral("OtrLisVisPru");
        return o;
    }
    // Two fixed rows filtered by name prefix. With no search both are listed, so VfxRep ends with
    // 3 rows including the title row.
    void ListarLineas(Conexion&, const BusquedaLista* b) override {
        ConfigurarEncabezadoGrilla(*Lineas(), {QStringLiteral("Código"), QStringLiteral("Nombre")});
        const std::vector<QStringList> filas{{"1", "UNO"}, {"2", "DOS"}};
        for (const QStringList& f : filas)
            if (!b || f[1].startsWith(b->texto)) AgregarFilas(*Lineas(), {f});
    }
};

// Registers the view and also the list under the key its options name, which CmdNuevo opens when
// the view is idle.
class Vistas : public VentanaPrueba {
protected:
    void SetUp() override {
        VentanaPrueba::SetUp();
        RegistrarVentana(QStringLiteral("DisVisPru"),
                         [](const QString& clave, QWidget* padre) { return new FrmVisPrueba(clave, padre); });
        RegistrarVentana(QStringLiteral("OtrLisVisPru"), [](const QString& clave, QWidget* padre) -> QWidget* {
            return new FrmOtrLisDetPrueba(clave, padre, nullptr);
        });
    }
};

TEST_F(Vistas, DirectaSirveBajoSuClaveYDevuelveLaDelLlamadorAlCancelar) {
    auto& trabajo = Tomar(new FrmTrabajoPrueba(QStringLiteral("DisDsv"), nullptr));
    VentanaActual = QStringLiteral("DisDsv");
    QPointer<VentanaVista> vista;
    // Makes the view into the QPointer, switches VentanaActual to the view's key and sets
    // ReporteDirecto.
    VentanaVista* v = AbrirVistaDirecta(vista, QStringLiteral("DisVisPru"), &trabajo, DocumentoPrueba{12, "D-12"});
    ASSERT_NE(v, nullptr);
    auto* f = static_cast<FrmVisPrueba*>(v);
    EXPECT_TRUE(v->Directo());
    EXPECT_EQ(VentanaActual, QStringLiteral("DisVisPru"));
    EXPECT_TRUE(ReporteDirecto);
    EXPECT_EQ(v->Estado(), EstadoLista::Activa);
    EXPECT_EQ(v->findChild<QLineEdit*>(QStringLiteral("TxtNro"))->text(), QStringLiteral("12"));
    EXPECT_EQ(v->findChild<Grilla*>(QStringLiteral("VfxCab"))->TextMatrix(1, 1), QStringLiteral("Marzo"));
    EXPECT_EQ(v->findChild<Grilla*>(QStringLiteral("VfxRep"))->Rows(), 3);
    // F5 again in the working window: the same view takes the next document.
    VentanaActual = QStringLiteral("DisDsv");
    // While the QPointer still holds the view, the same window is returned and loaded again.
    EXPECT_EQ(AbrirVistaDirecta(vista, QStringLiteral("DisVisPru"), &trabajo, DocumentoPrueba{13, "D-13"}), v);
    EXPECT_EQ(f->cargas, 2);
    EXPECT_EQ(v->findChild<QLineEdit*>(QStringLiteral("TxtNro"))->text(), QStringLiteral("13"));
    // The first "&Cancelar" gives the working window's key back and closes the view.
    v->findChild<QPushButton*>(QStringLiteral("CmdCancelar"))->click();
    // Runs pending deleteLater calls so the QPointer goes null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(VentanaActual, QStringLiteral("DisDsv"));
    EXPECT_FALSE(ReporteDirecto);
    EXPECT_TRUE(vista.isNull());
}

TEST_F(Vistas, DirectaSeVaConLaVentanaDeTrabajoYDesdeElMenuNuevoAbreSuLista) {
    QPointer<VentanaVista> vista;
    {
        auto* trabajo = new FrmTrabajoPrueba(QStringLiteral("DisDsv"), nullptr);
        VentanaActual = QStringLiteral("DisDsv");
        ASSERT_NE(AbrirVistaDirecta(vista, QStringLiteral("DisVisPru"), trabajo, DocumentoPrueba{1, "D-1"}), nullptr);
        // In direct mode the view offers no CmdNuevo.
        EXPECT_FALSE(vista->findChild<QPushButton*>(QStringLiteral("CmdNuevo"))->isEnabled());
        VentanaActual = QStringLiteral("Mdi");  // the working window's closing set it
        delete trabajo;
        // Deleting the working window takes the direct view with it once deferred deletes run.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(vista.isNull());
    EXPECT_EQ(VentanaActual, QStringLiteral("Mdi"));
    EXPECT_FALSE(ReporteDirecto);
    // From the menu: idle, "&Nuevo" opens the saved-documents list of its kind.
    auto& v = Abrir<FrmVisPrueba>(QStringLiteral("DisVisPru"));
    EXPECT_FALSE(v.Directo());
    QString abierta;
    AlMostrarModal([&](QDialog& d) {
        abierta = d.objectName();
        return int(QDialog::Rejected);
    });
    Pulsar("CmdNuevo");
    EXPECT_EQ(abierta, QStringLiteral("FrmOtrLisDetPrueba"));
    EXPECT_EQ(v.Estado(), EstadoLista::Inactiva);
    EXPECT_EQ(AbrirVistaDirecta(vista, QStringLiteral("AdmCon"), nullptr, {}), nullptr);  // not a view
}

// ---- a graph drawn from its grid

class FrmGraPrueba : public VentanaGrafica {
public:
    FrmGraPrueba(const QString& clave, QWidget* padre) : VentanaGrafica(clave, "FrmGraPrueba", padre, Opciones()) {
        Iniciar();
    }

private:
    static OpcionesGrafica Opciones() {
        OpcionesGrafica o;
        o.grafica = "GrfPru";
        return o;
    }
    // Two rows under four headers give the chart its data.
    bool Cargar(Conexion&) override {
        ConfigurarEncabezadoGrilla(*Tabla(), {QStringLiteral("Nro"), QStringLiteral("Familia"), QStringLiteral("Total"),
                                              QStringLiteral("Esenciales")});
        AgregarFilas(*Tabla(), {{"1", "MEDICAMENTOS", "12", "9"}, {"2", "INSUMOS", "5", "1"}});
        return true;
    }
    // Columns 2 and 3 become the two bar sets, each labelled by its header. For example, set 1 is
    // "Esenciales", and its first value is 9, from the MEDICAMENTOS row.
    DibujoGrafica Dibujo() const override { return {QStringLiteral("Familias"), 1, {2, 3}}; }
};

TEST_F(Consultas, LaGraficaSeDibujaDeLasColumnasDeSuGrilla) {
    RegistrarVentana(QStringLiteral("SelGraPru"),
                     [](const QString& clave, QWidget* padre) { return new FrmGraPrueba(clave, padre); });
    auto& v = Abrir<FrmGraPrueba>(QStringLiteral("SelGraPru"));
    // Nothing is drawn until the list is activated, and Cancelar clears the series again.
    EXPECT_TRUE(v.Grafica()->chart()->series().isEmpty());
    Pulsar("CmdNuevo");
    QChart* grafica = v.Grafica()->chart();
    EXPECT_EQ(grafica->title(), QStringLiteral("Familias"));
    ASSERT_EQ(grafica->series().size(), 1);
    auto* barras = qobject_cast<QBarSeries*>(grafica->series().front());
    ASSERT_NE(barras, nullptr);
    ASSERT_EQ(barras->count(), 2);
    EXPECT_EQ(barras->barSets().at(0)->label(), QStringLiteral("Total"));
    EXPECT_EQ(barras->barSets().at(1)->at(0), 9);
    Pulsar("CmdCancelar");
    EXPECT_TRUE(v.Grafica()->chart()->series().isEmpty());
}

} // namespace
} // namespace pluva::prueba
