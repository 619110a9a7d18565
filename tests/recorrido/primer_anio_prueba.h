#pragma once
// A facility's first year with the program, from an empty program folder to the opening of
// the next year, every step on the road a user takes: the first start makes the database,
// the installation account logs in (PLUVA/GRUTO) and creates the period, the sample update
// files are installed through Administración > Actualizaciones, the facility record and the
// first user through their windows, the user logs in, selects a service (with its related
// medicines) and a medicine, records the opening stock, entries and prescriptions/receipts,
// saves each month's reports as the month ends, closes December with its backup, saves the
// fourth quarter's order behind its supervision, and opens 2027. No fixture writes a row
// here: whatever the database holds, the program wrote.
//
// The facility starts using the program on 1 October 2026:
//   October   02 initial inventory (window): M01001 100 (lot A1, 0.12), M01011 50 (B1, 0.22)
//             15 R/R S: 10 of M01001 (A1), service S101
//   November  03 the October IMM and REPES (windows)
//             10 entry S: 40 of M01003 (C1, 0.15)
//             20 R/R S: 5 of M01001 (A1), 8 of M01003 (C1), service S101
//   December  02 the November IMM and REPES
//             05 R/R S: 6 of M01011 (B1), service S101
//   2027      04 January: the December IMM (closes 2026), REPES and the fourth quarter's CPT
//                with its supervision; then Administración > Herramientas > Abrir Gestión 2027.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "admin/establecimiento_registro.h"
#include "admin/gestiones.h"
#include "admin/registro.h"
#include "catalog/registro_registros.h"
#include "catalog/registro_seleccion.h"
#include "catalog/registro_selectores.h"
#include "catalog/registros_organizaciones.h"
#include "catalog/registros_pacientes.h"
#include "catalog/registros_personas.h"
#include "core/basedatos.h"
#include "core/claves.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "core/ventanas.h"
#include "domain/fechas_reglas.h"
#include "core/rutas.h"
#include "dispensing/recetas.h"
#include "dispensing/registro.h"
#include "dispensing/registro_distribucion.h"
#include "platform/grilla.h"
#include "platform/selector_fecha.h"
#include "shell/FrmLog.h"
#include "shell/FrmMdi.h"
#include "shell/inicio.h"
#include "shell/menus_instalados.h"
#include "storage/entradas.h"
#include "storage/registro.h"
#include "support/muestras_actualizacion.h"
#include "support/rechazos_prueba.h"
#include "support/ventana_prueba.h"
#include "ui/receptores.h"
#include "ui/registro.h"
#include "upper_reports/FrmBexCpt.h"
#include "upper_reports/FrmBexImm.h"
#include "upper_reports/FrmBexRps.h"
#include "upper_reports/FrmBexSup.h"
#include "upper_reports/registro_reportes.h"

namespace pluva::prueba {

inline const QString kUsuario = QStringLiteral("ANA1");
inline const QString kClave = QStringLiteral("CLAVE9");

class PrimerAnio : public VentanaPrueba {
protected:
    void SetUp() override {
        VentanaPrueba::SetUp();
        // The fixture's folder comes with a database: this walk starts from an empty one.
        LiberarConexion();
        ASSERT_TRUE(QFile::remove(RutaPrograma(ArchivoBaseDatos)));
        ReiniciarContexto();
        UsarCostoMinimoClaves(true);
        RegistrarVentanasListas();
        RegistrarVentanasAdministracion();
        RegistrarVentanasSeleccion();
        RegistrarVentanasSelectores();
        RegistrarVentanasRegistros();
        RegistrarVentanasAlmacen();
        RegistrarVentanasDispensacion();
        RegistrarVentanasDistribucion();
        RegistrarVentanasReportesSuperiores();
        InstalarMenusEmergentes();
        FijarLectorComputadora([] {
            return DatosComputadora{QStringLiteral("CPU X (2.00 GHz)"), QStringLiteral("8.00 GB"), QStringLiteral("LINUX")};
        });
        ASSERT_FALSE(muestras::EscribirMuestrasActualizacion(Ruta(QStringLiteral("muestras"))).isEmpty());
    }
    void TearDown() override {
        FijarLectorComputadora({});
        delete FrmMdi::Instancia();
        VentanaPrueba::TearDown();
    }

    void Dia(int anio, int mes, int dia) { reloj->Fijar(QDate(anio, mes, dia)); }
    int Entero(const QString& sql, const QVariantList& p = {}) {
        const int v = Db().Escalar(sql, p).toInt();
        CerrarConexion();
        return v;
    }
    QString TextoSql(const QString& sql, const QVariantList& p = {}) {
        const QString v = Db().Escalar(sql, p).toString();
        CerrarConexion();
        return v;
    }
    int EtapaGuardada() { return Entero(QStringLiteral("SELECT RstCod FROM TblRestriccion ORDER BY RstId DESC LIMIT 1")); }
    int SelId(const char* codigo) {
        return Entero(QStringLiteral("SELECT SelId FROM TblSeleccion WHERE SelCod = ?1"), {QString::fromLatin1(codigo)});
    }
    int LotId(const char* numero) {
        return Entero(QStringLiteral("SELECT LotId FROM TblLotes WHERE LotNro = ?1"), {QString::fromLatin1(numero)});
    }
    // Every period row: "GesId|GesNro|GesDir|GesAct|sum of the seventeen counters".
    QStringList Gestiones() {
        QStringList r;
        {
            Consulta q = Db().Consultar(QStringLiteral(
                "SELECT GesId, GesNro, GesDir, GesAct, GesMee + GesMen + GesIne + GesInn + GesRee + GesRen + GesPre + GesDia + "
                "GesRes + GesRep + GesRev + GesEnt + GesPos + GesNeg + GesDis + GesPac + GesAte FROM TblGestion ORDER BY GesId"));
            while (q.Siguiente())
                r << QStringList{q.Texto(0), q.Texto(1), q.Texto(2), q.Texto(3), q.Texto(4)}.join(QLatin1Char('|'));
        }
        CerrarConexion();
        return r;
    }

    // The main window's menu entry is within the user's reach now (the stage's profile as a
    // closing window leaves it), and the window of its key opens.
    template <class V = QWidget>
    V& Menu(const char* entrada, const QString& clave) {
        if (RestriccionActual > 0) AplicarRestriccion();
        FrmMdi* mdi = FrmMdi::Instancia();
        EXPECT_NE(mdi, nullptr);
        if (mdi) {
            EXPECT_TRUE(mdi->Alcanzable(QString::fromLatin1(entrada))) << entrada;
        }
        return Abrir<V>(clave);
    }

    // The login window as a user answers it; true when the main window opened.
    bool Ingresar(const QString& usuario, const QString& clave) {
        delete FrmMdi::Instancia();
        FrmLog log;
        QTest::keyClicks(log.findChild<QLineEdit*>(QStringLiteral("TxtUsu")), usuario);
        QTest::keyClicks(log.findChild<QLineEdit*>(QStringLiteral("TxtCon")), clave);
        QTest::mouseClick(log.findChild<QPushButton*>(QStringLiteral("CmdAceptar")), Qt::LeftButton);
        return FrmMdi::Instancia() != nullptr;
    }

    // ---- the installation

    void InstalarMuestras() {
        for (const auto& m : muestras::MuestrasActualizacion()) {
            if (m.clave == QLatin1String("AdmActPrp")) continue;  // only once the facility selected its programme
            SCOPED_TRACE(m.clave.toStdString());
            Menu(("Mnu" + m.clave).toLatin1().constData(), m.clave);
            Pulsar("CmdNuevo");
            dialogos->Responder(QDir(Ruta(QStringLiteral("muestras"))).filePath(m.archivo));
            Pulsar("CmdExaminar");
            dialogos->Si();
            Pulsar("CmdAceptar");
            EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("La actualización se realizo correctamente."));
            Pulsar("CmdCancelar");
            CerrarVentana();
        }
    }

    void RegistrarEstablecimiento() {
        Menu("MnuAdmRegAdm", QStringLiteral("AdmRegAdm"));
        Pulsar("CmdNuevo");
        auto lista = [&](const char* nombre, const QString& texto) {
            auto* c = Control<QComboBox>(nombre);
            c->setCurrentIndex(c->findText(texto));
            EXPECT_EQ(c->currentText(), texto) << nombre;
        };
        lista("CboDep", QStringLiteral("DEPARTAMENTO CENTRAL"));
        Control<QLineEdit>("TxtCoo")->setText(QStringLiteral("RED CENTRAL URBANA"));
        Control<QLineEdit>("TxtMun")->setText(QStringLiteral("SANTA ELENA"));
        Control<QComboBox>("CboCla")->setCurrentIndex(1);
        Control<QLineEdit>("TxtEst")->setText(QStringLiteral("HOSPITAL GENERAL DEL CENTRO"));
        Control<QLineEdit>("TxtDir")->setText(QStringLiteral("CALLE 1"));
        Control<QLineEdit>("TxtTel")->setText(QStringLiteral("2223344"));
        Control<QComboBox>("CboTip")->setCurrentIndex(0);
        Control<QComboBox>("CboNiv")->setCurrentIndex(0);
        Control<QLineEdit>("TxtCod")->setText(QStringLiteral("200101"));
        Control<QLineEdit>("TxtNom")->setText(QStringLiteral("ANA"));
        Control<QLineEdit>("TxtApe")->setText(QStringLiteral("PEREZ"));
        Control<QLineEdit>("TxtApm")->setText(QStringLiteral("ROJAS"));
        Control<QLineEdit>("TxtIde")->setText(QStringLiteral("1234"));
        Control<QComboBox>("CboExp")->setCurrentIndex(0);
        Control<QComboBox>("CboPro")->setCurrentIndex(0);
        Control<QComboBox>("CboCar")->setCurrentIndex(0);
        Control<QLineEdit>("TxtCel")->setText(QStringLiteral("777"));
        Control<QLineEdit>("TxtCor")->setText(QStringLiteral("ana@x.bo"));
        dialogos->Si();
        Pulsar("CmdAceptar");
        EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("Los registros se guardaron correctamente."));
        CerrarVentana();
    }

    void RegistrarPrimerUsuario() {
        Menu("MnuAdmRegUsu", QStringLiteral("AdmRegUsu"));
        Pulsar("CmdNuevo");
        Escribir("TxtNom", QStringLiteral("ANA"));
        Escribir("TxtApe", QStringLiteral("PEREZ"));
        Escribir("TxtApm", QStringLiteral("ROJAS"));
        Escribir("TxtIde", QStringLiteral("12345"));
        Control<QComboBox>("CboExp")->setCurrentIndex(0);
        Control<QComboBox>("CboPro")->setCurrentIndex(0);
        Control<QComboBox>("CboCar")->setCurrentIndex(0);
        Escribir("TxtCel", QStringLiteral("7123 4567"));
        Escribir("TxtCor", QStringLiteral("ana@correo.bo"));
        Escribir("TxtUsu", kUsuario);
        Escribir("TxtCo1", kClave);
        Escribir("TxtCo2", kClave);
        dialogos->Si();
        Pulsar("CmdAceptar");
        EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("Los registros se guardaron correctamente."));
        CerrarVentana();
    }

    // ---- the selection

    // Types into the search box "&Nuevo" left the focus in, and adds the first row found
    // with Enter.
    void Agregar(const char* grilla, const QString& buscado) {
        SCOPED_TRACE(buscado.toStdString());
        EscribirEnFoco(buscado);
        TeclaEnFoco(Qt::Key_Return);
        ASSERT_GE(Vfx(grilla).Rows(), 2);
        TeclaEnFoco(Qt::Key_Down);
        EXPECT_EQ(Foco()->objectName(), QString::fromLatin1(grilla));
        TeclaEnFoco(Qt::Key_Return);
    }
    void Seleccionar() {
        // A service of source 1 brings its related medicines along (stage 2 → 3).
        Menu("MnuSelPrePrs", QStringLiteral("SelPrePrs"));
        Pulsar("CmdNuevo");
        Agregar("VfxPre", QStringLiteral("CONSULTA EXTERNA DE MEDICINA"));
        Pulsar("CmdAceptar");
        CerrarVentana();
        EXPECT_EQ(RestriccionActual, 3);
        Menu("MnuSelMedEse", QStringLiteral("SelMedEse"));
        Pulsar("CmdNuevo");
        Agregar("VfxSum", QStringLiteral("OMEPRAZOL"));
        Pulsar("CmdAceptar");
        EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("La selección se guardó correctamente."));
        CerrarVentana();
    }

    // ---- the documents

    // The parties a user registers from the pickers' "new" dialogs.
    void RegistrarPartes() {
        Conexion& db = Db();
        RegistroPaciente p;
        p.afiliacion = p.otroRegistro = p.domicilio = QStringLiteral("0");
        p.nombres = QStringLiteral("ROSA");
        p.paterno = QStringLiteral("QUISPE");
        p.materno = QStringLiteral("MAMANI");
        p.sexo = QStringLiteral("F");
        p.documento = QStringLiteral("555");
        p.departamento = QStringLiteral("2");
        p.nacimiento = QDate(1985, 3, 5);
        p.estado = 1;
        paciente = GuardarPaciente(db, p);
        RegistroPersona m;
        m.nombres = QStringLiteral("LUIS");
        m.paterno = QStringLiteral("ROCA");
        m.materno = QStringLiteral("VACA");
        m.documento = QStringLiteral("777");
        m.departamento = QStringLiteral("2");
        m.celular = m.correo = QStringLiteral("0");
        m.estado = 1;
        prescriptor = GuardarPersona(db, FamiliaPersona::Prescriptor, m);
        m.nombres = QStringLiteral("JUAN");
        m.paterno = QStringLiteral("CRUZ");
        m.documento = QStringLiteral("999");
        representante = GuardarPersona(db, FamiliaPersona::Representante, m);
        RegistroOrganizacion o;
        o.nombre = QStringLiteral("DISTRIBUIDORA CENTRAL");
        o.direccion = o.telefono = o.fax = o.correo = QStringLiteral("0");
        o.estado = 1;
        proveedor = GuardarOrganizacion(db, FamiliaOrganizacion::Proveedor, o);
        CerrarConexion();
    }

    // One supply's opening stock on FrmAlmIni (source S), its lot expiring in January 2028.
    void InventarioInicial(const char* codigo, const char* cantidad, const char* lote, const char* costo) {
        SCOPED_TRACE(codigo);
        SuministroElegido s;
        s.id = SelId(codigo);
        s.codigo = QString::fromLatin1(codigo);
        s.descripcion = TextoSql(QStringLiteral("SELECT SelNom FROM TblSeleccion WHERE SelId = ?1"), {s.id});
        s.costo = QStringLiteral("0");
        Pulsar("CmdNuevo");
        dynamic_cast<ReceptorSuministro&>(Ventana()).CargarSuministro(s);
        auto combo = [&](const char* nombre) {
            auto* c = Control<QComboBox>(nombre);
            c->setFocus();  // its list is read when it first takes the focus
            return c;
        };
        Control<QLineEdit>("TxtCa1")->setText(QString::fromLatin1(cantidad));
        combo("CboFi1")->setCurrentIndex(0);
        Control<QLineEdit>("TxtLo1")->setText(QString::fromLatin1(lote));
        combo("CboGe1")->setCurrentIndex(0);
        combo("CboNa1")->setCurrentIndex(1);
        Control<SelectorFecha>("DtpVt1")->FijarFecha(QDate(2028, 1, 15));
        Control<QLineEdit>("TxtCo1")->setText(QString::fromLatin1(costo));
        dialogos->Si().Si();
        Pulsar("CmdAceptar");
        EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("Los registros se guardaron correctamente."));
    }

    // An entry of source S, recorded on its day.
    void EntradaFuente1(const QDate& fecha, const char* documento, const char* codigo, const char* lote, int cantidad,
                        const char* costo) {
        reloj->Fijar(fecha);
        Entrada e;
        e.proId = proveedor;
        e.repId = representante;
        e.documento = QString::fromLatin1(documento);
        e.finId = 1;
        e.fecha = fecha;
        LineaIngreso l;
        l.selId = SelId(codigo);
        l.lote = QString::fromLatin1(lote);
        l.generico = QStringLiteral("SI");
        l.nacional = QStringLiteral("NO");
        l.vencimiento = QDate(2028, 6, 30);
        l.cantidad = cantidad;
        l.costo = QString::fromLatin1(costo);
        l.valoriza = true;
        l.costoValorizado = l.costo;
        e.lineas = {l};
        EXPECT_TRUE(Mostrando([&] { return GuardarEntrada(Db(), e); }).guardado) << dialogos->Ultimo().toStdString();
        CerrarConexion();
    }

    // A prescription/receipt of source S attending service S101 once, recorded on its day.
    struct Linea {
        const char* codigo;
        const char* lote;
        int cantidad;
        const char* costo;
    };
    void RecetaFuente1(const QDate& fecha, const char* documento, const std::vector<Linea>& lineas) {
        reloj->Fijar(fecha);
        pluva::Receta r;
        r.clave = QStringLiteral("UsoRrs");
        r.salRre = 1;
        r.documento = QString::fromLatin1(documento);
        r.pacId = paciente;
        r.anios = 41;
        r.dsrId = DispensadorUsuario;
        r.psrId = prescriptor;
        r.fecha = r.atencion = r.alta = fecha;
        r.relaciones = {{Entero(QStringLiteral("SELECT PreId FROM TblPrestacion WHERE PreCod = 'S101'")), true,
                         QStringLiteral("1")}};
        for (const Linea& l : lineas) {
            r.lineas.push_back({SelId(l.codigo), l.cantidad, l.cantidad, QString::fromLatin1(l.costo), LotId(l.lote)});
            r.total += l.cantidad * QString::fromLatin1(l.costo).toDouble();
        }
        EXPECT_TRUE(Mostrando([&] { return GuardarReceta(Db(), r); }).guardado.guardado)
            << documento << " " << dialogos->Ultimo().toStdString();
        CerrarConexion();
    }

    // ---- the reports

    void Imm(int mes, const std::function<void()>& respuestas = {}) {
        SCOPED_TRACE(mes);
        auto& v = Menu<FrmBexImm>("MnuBexImm", QStringLiteral("BexImm"));
        Pulsar("CmdNuevo");
        Control<QComboBox>("CboMes")->setCurrentIndex(mes - 1);
        Pulsar("CmdGenerar");
        if (respuestas)
            respuestas();
        else
            dialogos->Si();
        Pulsar("CmdAceptar");
        EXPECT_EQ(v.Estado(), EstadoRegistro::Guardado) << dialogos->Ultimo().toStdString();
        CerrarVentana();
    }
    void Repes(int mes) {
        SCOPED_TRACE(mes);
        Menu<FrmBexRps>("MnuBexRps", QStringLiteral("BexRps"));
        Pulsar("CmdNuevo");
        Control<QComboBox>("CboMes")->setCurrentIndex(mes - 1);
        Pulsar("CmdGenerar");
        dialogos->Si();
        Pulsar("CmdAceptar");
        EXPECT_TRUE(dialogos->Dijo(QStringLiteral("El (REPES) de ") + NombreMes(mes) + QStringLiteral(" se guardó correctamente.")))
            << dialogos->Ultimo().toStdString();
        CerrarVentana();
    }
    // The fourth quarter's order behind its supervision: every question of the sample
    // questionnaire that the quarter asks answered (a count typed, the first option of a
    // list chosen).
    void CptCuartoTrimestre() {
        auto& cpt = Menu<FrmBexCpt>("MnuBexCpt", QStringLiteral("BexCpt"));
        Pulsar("CmdNuevo");
        Control<QComboBox>("CboTri")->setCurrentIndex(3);
        Pulsar("CmdGenerar");
        dialogos->Si().Si();
        Pulsar("CmdAceptar");
        FrmBexSup* sup = cpt.Supervision();
        ASSERT_NE(sup, nullptr) << dialogos->Ultimo().toStdString();
        Activar(*sup);
        ClaveAlMostrar(kClave);
        dialogos->Si().Si();
        sup->findChild<QPushButton*>(QStringLiteral("CmdNuevo"))->click();
        auto* g = sup->findChild<Grilla*>(QStringLiteral("VfxSup"));
        ASSERT_NE(g, nullptr);
        ASSERT_GT(g->Rows(), 1) << "the sample questionnaire asks nothing this quarter";
        auto* txt = sup->findChild<QLineEdit*>(QStringLiteral("TxtRes"));
        auto* cbo = sup->findChild<QComboBox*>(QStringLiteral("CboRes"));
        for (int fila = 1; fila < g->Rows(); ++fila) {
            SCOPED_TRACE(g->TextMatrix(fila, 1).toStdString());
            g->setFocus();
            g->SetRow(fila);
            QTest::keyClick(g, Qt::Key_Return);
            if (txt->isVisible()) {
                QTest::keyClicks(txt, QStringLiteral("10"));
                QTest::keyClick(txt, Qt::Key_Return);
            } else {
                ASSERT_TRUE(cbo->isVisible());
                cbo->setCurrentIndex(0);
                QTest::keyClick(cbo, Qt::Key_Return);
            }
        }
        dialogos->Si().Si();
        sup->findChild<QPushButton*>(QStringLiteral("CmdAceptar"))->click();
        EXPECT_TRUE(dialogos->Dijo(QStringLiteral("El (CPT) del cuarto trimestre se guardó correctamente.")))
            << dialogos->Ultimo().toStdString();
        CerrarVentana();
    }

    int paciente = 0, prescriptor = 0, representante = 0, proveedor = 0;

    // The whole first year, from the empty folder to the opening of 2027 (the walk above).
    void RecorrerPrimerAnio() {
        // ---- 1 October 2026: the first start and the installation account.
        Dia(2026, 10, 1);
        ASSERT_FALSE(QFileInfo::exists(Ruta(ArchivoBaseDatos)));
        ASSERT_TRUE(PrepararBaseDatos());
        CompletarGestionAlIniciar();
        dialogos->Si().Si();
        ASSERT_TRUE(Ingresar(QStringLiteral("PLUVA"), QStringLiteral("GRUTO")));
        EXPECT_TRUE(dialogos->Dijo(QStringLiteral("¿Desea crear la gestión 2026?")));
        EXPECT_EQ(GestionActual, 2026);
        EXPECT_EQ(Gestiones(), QStringList{QStringLiteral("1|2026|0|1|0")});

        InstalarMuestras();
        EXPECT_EQ(RestriccionActual, 1);
        RegistrarEstablecimiento();
        EXPECT_EQ(CodigoEstablecimiento, QStringLiteral("200101"));
        RegistrarPrimerUsuario();
        EXPECT_EQ(RestriccionActual, 2);

        // ---- The user logs in with the account just registered.
        ASSERT_TRUE(Ingresar(kUsuario, kClave)) << dialogos->Textos().join(" | ").toStdString();
        EXPECT_EQ(RestriccionActual, 2);
        Seleccionar();
        EXPECT_EQ(Entero(QStringLiteral("SELECT COUNT(*) FROM TblSeleccion WHERE SelId > 0 AND SelAct = 1")), 3);
        RegistrarPartes();

        // ---- October: opening stock and a prescription.
        Dia(2026, 10, 2);
        Menu("MnuAlmIni", QStringLiteral("AlmIni"));
        InventarioInicial("M01001", "100", "A1", "0.12");
        InventarioInicial("M01011", "50", "B1", "0.22");
        CerrarVentana();
        EXPECT_EQ(EtapaGuardada(), 4);
        RecetaFuente1(QDate(2026, 10, 15), "501", {{"M01001", "A1", 10, "0.12"}});
        EXPECT_EQ(EtapaGuardada(), 5);

        // ---- November.
        Dia(2026, 11, 3);
        Imm(10);
        EXPECT_EQ(EtapaGuardada(), 6);
        Repes(10);
        EntradaFuente1(QDate(2026, 11, 10), "1001", "M01003", "C1", 40, "0.15");
        RecetaFuente1(QDate(2026, 11, 20), "502", {{"M01001", "A1", 5, "0.12"}, {"M01003", "C1", 8, "0.15"}});

        // ---- December.
        Dia(2026, 12, 2);
        Imm(11);
        Repes(11);
        RecetaFuente1(QDate(2026, 12, 5), "503", {{"M01011", "B1", 6, "0.22"}});

        // ---- 4 January 2027: December closes the year behind its backup; then its services
        // report and the quarter's order.
        Dia(2027, 1, 4);
        ASSERT_TRUE(Ingresar(kUsuario, kClave));
        Imm(12, [&] { dialogos->Si().Si().Si().Si().Responder(Ruta(QStringLiteral("cierre"))); });
        EXPECT_EQ(RestriccionActual, 8);
        Repes(12);
        CptCuartoTrimestre();
        EXPECT_EQ(Gestiones(), QStringList{QStringLiteral("1|2026|0|1|0")});

        // ---- Administración > Herramientas > Abrir Gestión 2027.
        dialogos->Limpiar();
        Menu("MnuAdmHerGes", QStringLiteral("AdmHerGesAbr"));
        ClaveAlMostrar(kClave);
        Pulsar("CmdNuevo");
        EXPECT_FALSE(dialogos->Dijo(QStringLiteral("El Sistema PLUVA no tiene gestiones cerradas.")));
        ASSERT_EQ(Vfx("VfxGes").Rows(), 3);
        EXPECT_EQ(Vfx("VfxGes").TextMatrix(1, 4), QStringLiteral("Abierta"));
        EXPECT_EQ(Vfx("VfxGes").TextMatrix(2, 1), QStringLiteral("2027"));
        // The lots with a balance at 31 December: A1 85, B1 44, C1 32.
        ASSERT_EQ(Vfx("VfxInv").Rows() - 1, 3);
        dialogos->Si().Si().Si().Responder(Ruta(QStringLiteral("antes"))).Si();
        Pulsar("CmdAceptar");
        EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("La gestión 2027 se abrió correctamente."));
        EXPECT_EQ(GestionActual, 2027);
        EXPECT_EQ(RestriccionActual, 9);
        const QStringList gestiones = Gestiones();
        ASSERT_EQ(gestiones.size(), 2);
        EXPECT_TRUE(gestiones[0].startsWith(QStringLiteral("1|2026|\\bdPluva_2026.mdb|0|"))) << gestiones[0].toStdString();
        EXPECT_EQ(gestiones[1], QStringLiteral("2|2027|0|1|0"));
        EXPECT_TRUE(QFileInfo::exists(RutaArchivoGestion(2026)));
        // The year's balances carried into the opening document of 2027.
        QStringList trasladados;
        {
            Consulta q = Db().Consultar(QStringLiteral("SELECT b.LotNro, a.MovPos, a.MovFch FROM TblMovimiento a JOIN TblLotes b "
                                                       "ON a.LotId = b.LotId WHERE a.MvsId = 20 AND a.PosId = 1 ORDER BY b.LotNro"));
            while (q.Siguiente()) trasladados << q.Texto(0) + ":" + q.Texto(1) + ":" + q.Texto(2);
        }
        EXPECT_EQ(trasladados, (QStringList{QStringLiteral("A1:85:2026-12-31"), QStringLiteral("B1:44:2026-12-31"),
                                            QStringLiteral("C1:32:2026-12-31")}));
        CerrarConexion();
        EXPECT_TRUE(dialogos->respuestas.empty());
    }
};

} // namespace pluva::prueba
