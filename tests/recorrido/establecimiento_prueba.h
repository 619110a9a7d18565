#pragma once
// A small facility walked through the first quarter of 2026 with the program's own
// documents: the initial inventory, an entry, a prescription/receipt, the distribution to
// the kit, the kit's internal consumption and a negative adjustment through their windows
// (the pickers' hand-back called on the window's receiver interfaces), the other
// documents through their data services, and the monthly reports through their windows
// as each month ends. The facility's catalogue (supplies, a programme, a kit, a service,
// patients, parties) is written as the selection and the registers leave it.
//
// The quarter, as the documents land (lots named here; quantities in units):
//   January   02 initial inventory (window): 1 G0312: 100 S (A1), 20 P programme 1 (P1);
//                                   2 M002: 50 V (B1); 3 IC017: 40 S (C1)
//             10 entry S (window): 30 of 1 (A2, valorizing 1.2), 10 of 3 (C2)
//             15 R/R S (window), patient 1, service C01: 10 of 1 from A1
//             20 R/R P programme 1, patient 2: 5 of 1 from P1
//             22 distribution V to kit 1 (window): 10 of 2 from B1
//             24 kit R/R V, patient 3: 2 of 2 from B1
//             25 internal consumption V from kit 1 (window): 4 of 2 from B1
//   February  05 entry V: 20 of 2 (B2)
//             10 R/R S, patient 1, service C01 twice: 8 of 1 (A1), 2 of 3 (C1)
//             15 negative adjustment S for an expiry (window): 1 of 3 (C1)
//   March     03 R/R P programme 1, patient 2: 6 of 1 (P1)
//             05 R/R S, patient 3, service C01: 3 of 3 (C2)
//             10 R/R V, patient 3: 3 of 2 (B2)
//             12 entry P programme 1: 10 of 1 (P2)
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

#include "core/conexion.h"
#include "core/contexto.h"
#include "core/fechas.h"
#include "core/menus_emergentes.h"
#include "dispensing/recetas.h"
#include "dispensing/registro.h"
#include "dispensing/registro_distribucion.h"
#include "domain/fechas_reglas.h"
#include "platform/selector_fecha.h"
#include "storage/entradas.h"
#include "storage/registro.h"
#include "support/reportes_prueba.h"
#include "ui/receptores.h"
#include "ui/registro.h"
#include "upper_reports/FrmBexRep.h"
#include "upper_reports/FrmBexImm.h"
#include "upper_reports/FrmBexRps.h"
#include "upper_reports/registro_reportes.h"
#include "support/rechazos_prueba.h"

namespace pluva::prueba {

class EstablecimientoPrueba : public ReportesPrueba {
protected:
    void SetUp() override {
        ReportesPrueba::SetUp();
        RegistrarVentanasAlmacen();
        RegistrarVentanasDispensacion();
        RegistrarVentanasDistribucion();
        RegistrarVentanasReportesSuperiores();
        // The "&Nuevo" pop-up of the entry answers "Manual".
        FijarMenusEmergentes([](PropietarioMenu, const QString&, const QPoint&, const AjusteMenu&) {
            AccionMenu = QStringLiteral("Manual");
        });
        MesesMaximo = QStringLiteral("4.5");
        MesesMinimo = QStringLiteral("1.5");
        ConfiguracionEstablecimiento[4] = 0;  // kits consume what they hold
        PreferenciaVencimiento = 0;
        Responsable(QStringLiteral("clave1"));
        DispensadorUsuario = 4;

        // The facility as the selection leaves it: stage 3, three supplies, a programme, a kit.
        Conexion& db = Db();
        db.Ejecutar(QStringLiteral("DELETE FROM TblRestriccion"));
        Etapa(3);
        Suministro(1, 1, 1, QStringLiteral("G0312"));
        Suministro(2, 1, 1, QStringLiteral("M002"));
        Suministro(3, 2, 1, QStringLiteral("IC017"));
        db.Ejecutar(QStringLiteral("UPDATE TblSeleccion SET SelCos = '0'"));
        Programa(1);
        db.Ejecutar(QStringLiteral("INSERT INTO TblBotiquines (BqsId, BqsNom, BqsAct) VALUES (1, 'EMERGENCIAS', 1)"));
        for (const auto& [id, tipo, clase] : {std::tuple{10, "ENTRADA", 1}, std::tuple{11, "DISTRIBUCION", 1},
                                              std::tuple{20, "INVENTARIO INICIAL", 2}, std::tuple{30, "RECETA", 3},
                                              std::tuple{31, "RECETA BOTIQUIN", 3}, std::tuple{32, "CONSUMO INTERNO", 3},
                                              std::tuple{40, "VENCIMIENTO", 4}})
            db.Insertar(QStringLiteral("TblMovimientos"),
                        {{QStringLiteral("MvsId"), id}, {QStringLiteral("MvsTip"), QString::fromLatin1(tipo)},
                         {QStringLiteral("MvsSgs"), QStringLiteral("X")}, {QStringLiteral("ClaNro"), clase},
                         {QStringLiteral("MvsCla"), QStringLiteral("C")}, {QStringLiteral("NomNro"), 0},
                         {QStringLiteral("MvsNom"), QString::fromLatin1(tipo)}});
        // The service of source 1 and a diagnosis (what programme and sale prescriptions attend).
        db.Ejecutar(QStringLiteral("INSERT INTO TblPrestacion (PreId, PreCod, PreNom, FinId, PrgId, PreCla, PreAct) "
                                   "VALUES (11, 'C01', 'CONSULTA EXTERNA', 1, 0, 0, 1)"));
        db.Ejecutar(QStringLiteral("INSERT INTO TblPrestaciones (PreCod, PreTip, FinId, PrgId, PreNom, PreCos, PreSts, PreSbs) "
                                   "VALUES ('C01', 1, 1, 0, 'CONSULTA EXTERNA', '10', 1, 0)"));
        db.Ejecutar(QStringLiteral("INSERT INTO TblDiagnosticos (DiaId, DiaCod, DiaNom, DiaCos, DiaCla, DiaTip, FinId, PrgId, "
                                   "DiaAct) VALUES (21, 'A09', 'DIARREA', '0', 0, 1, 0, 0, 1)"));
        for (int p = 1; p <= 3; ++p)
            db.Ejecutar(QStringLiteral("INSERT INTO TblPacientes (PacId, PacAfi, PacOtr, PacNom, PacApe, PacApm, PacSex, PacIde, "
                                       "DepCod, PacDom, PacFch, PacReg, PacSts, PacAct, PacCla) VALUES (?1, '0', '0', ?2, 'QUISPE', "
                                       "'MAMANI', 'F', ?3, '2', 'CALLE 1', ?4, ?5, 1, 1, 0)"),
                        {p, QStringLiteral("PACIENTE%1").arg(p), QString::number(100 + p), QDate(1980 + p, 3, 5),
                         QDate(2020, 1, 1)});
        db.Ejecutar(QStringLiteral("INSERT INTO TblPrescriptores (PsrId, PsrNom, PsrApe, PsrApm, PsrIde, PsrSts, PsrAct) "
                                   "VALUES (1, 'LUIS', 'ROCA', 'VACA', '777', 1, 1)"));
        db.Ejecutar(QStringLiteral("INSERT INTO TblProveedores (ProId, ProNom, ProSts, ProAct) VALUES (1, 'CEASS', 1, 1)"));
        db.Ejecutar(QStringLiteral("INSERT INTO TblRepresentantes (RepId, RepNom, RepApe, RepApm, RepIde, RepSts, RepAct) "
                                   "VALUES (1, 'JUAN', 'CRUZ', 'PAZ', '999', 1, 1)"));
        // The supervision's questionnaire: the physical count of G0312 and a question of the period.
        db.Ejecutar(QStringLiteral("INSERT INTO TblPreguntas (PtaCod, PtaTip, PtaOrd, PtaNom, InsId, RtaTip, PtaPer) VALUES "
                                   "('PFIS', 1, 1, 'G0312', 1, 3, 0), ('PER1', 1, 2, '¿Hay estantes?', 1, 4, 1)"));
        db.Ejecutar(QStringLiteral("INSERT INTO TblRespuestas (RtaId, RtaTip, RtaOpc) VALUES (41, 4, 'SI'), (42, 4, 'NO')"));
        CerrarConexion();
    }
    void TearDown() override {
        FijarMenusEmergentes({});
        ConfiguracionEstablecimiento[4] = 0;
        ReportesPrueba::TearDown();
    }

    void Dia(int mes, int dia) { reloj->Fijar(QDate(2026, mes, dia)); }
    int Lote(const char* numero) {
        const int id =
            Db().Escalar(QStringLiteral("SELECT LotId FROM TblLotes WHERE LotNro = ?1"), {QString::fromLatin1(numero)}).toInt();
        EXPECT_GT(id, 0) << numero;
        return id;
    }
    // The stage codes of every stage row, in order ("3,4,5").
    QString Etapas() {
        return Db().Escalar(QStringLiteral("SELECT group_concat(RstCod, ',') FROM (SELECT RstCod FROM TblRestriccion "
                                           "ORDER BY RstId)"))
            .toString();
    }
    // The stage of the newest stage row.
    int EtapaGuardada() {
        return Db().Escalar(QStringLiteral("SELECT RstCod FROM TblRestriccion ORDER BY RstId DESC LIMIT 1")).toInt();
    }

    template <class R>
    R& Receptor() {
        return dynamic_cast<R&>(Ventana());
    }
    static SuministroElegido Sum(int id, const char* codigo) {
        SuministroElegido s;
        s.id = id;
        s.codigo = QString::fromLatin1(codigo);
        s.descripcion = QStringLiteral("SUMINISTRO ") + s.codigo + QStringLiteral(", TAB, 500 MG");
        s.costo = QStringLiteral("0");
        return s;
    }
    void Elegir(const char* combo, int indice) { Control<QComboBox>(combo)->setCurrentIndex(indice); }

    // ---- windows

    // One supply's initial inventory on FrmAlmIni: rows of {quantity, source index, programme
    // index (-1 none), lot, unit cost}, all expiring in January 2028.
    struct FilaIni {
        const char* cantidad;
        int fuente, programa;
        const char* lote;
        const char* costo;
    };
    void InventarioInicial(int selId, const char* codigo, const std::vector<FilaIni>& filas) {
        SCOPED_TRACE(codigo);
        Receptor<ReceptorSuministro>().CargarSuministro(Sum(selId, codigo));
        int n = 0;
        for (const FilaIni& f : filas) {
            const QString s = QString::number(++n);
            if (n > 1) Tecla(QStringLiteral("TxtCo%1").arg(n - 1).toLatin1().constData(), Qt::Key_Space);  // the next row
            auto combo = [&](const char* base) {
                auto* c = Control<QComboBox>(QString::fromLatin1(base) + s);
                c->setFocus();  // its list is read when it first takes the focus
                return c;
            };
            Control<QLineEdit>(QStringLiteral("TxtCa") + s)->setText(QString::fromLatin1(f.cantidad));
            combo("CboFi")->setCurrentIndex(f.fuente);
            if (f.programa >= 0) combo("CboPr")->setCurrentIndex(f.programa);
            Control<QLineEdit>(QStringLiteral("TxtLo") + s)->setText(QString::fromLatin1(f.lote));
            combo("CboGe")->setCurrentIndex(0);
            combo("CboNa")->setCurrentIndex(1);
            Control<SelectorFecha>(QStringLiteral("DtpVt") + s)->FijarFecha(QDate(2028, 1, 15));
            Control<QLineEdit>(QStringLiteral("TxtCo") + s)->setText(QString::fromLatin1(f.costo));
        }
        dialogos->Si().Si();
        Pulsar("CmdAceptar");
        EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("Los registros se guardaron correctamente."));
    }

    // A typed entry line (supply through the picker's hand-back).
    void LineaEntrada(int selId, const char* codigo, const char* lote, int cantidad, const char* costo) {
        Receptor<ReceptorSuministro>().CargarSuministro(Sum(selId, codigo));
        Escribir("TxtLot", QString::fromLatin1(lote));
        Elegir("CboGen", 0);
        Elegir("CboNac", 1);
        Control<SelectorFecha>("DtpVto")->FijarFecha(QDate(2028, 6, 15));
        Escribir("TxtCan", QString::number(cantidad));
        Escribir("TxtUni", QString::fromLatin1(costo));
        Pulsar("CmdAgregar");
    }

    // A line of a lot editor (distribution, consumption, negative adjustment): the supply
    // through the picker's hand-back, its lot chosen by number, the quantity.
    void LineaLote(int selId, const char* codigo, const char* lote, int cantidad) {
        Receptor<ReceptorSuministro>().CargarSuministro(Sum(selId, codigo));
        auto* lot = Control<QComboBox>("CboLot");
        lot->setCurrentIndex(lot->findText(QString::fromLatin1(lote)));
        EXPECT_EQ(lot->currentText(), QString::fromLatin1(lote));
        Control<QLineEdit>("TxtCnt")->setText(QString::number(cantidad));
        Pulsar("CmdAgregar");
    }

    // ---- data services

    void Entrada(const QDate& fecha, const char* documento, int finId, int prgId, int selId, const char* lote, int cantidad,
                 const char* costo, const char* valorizado) {
        pluva::Entrada e;
        e.proId = 1;
        e.repId = 1;
        e.documento = QString::fromLatin1(documento);
        e.finId = finId;
        e.prgId = prgId;
        e.fecha = fecha;
        LineaIngreso l;
        l.selId = selId;
        l.lote = QString::fromLatin1(lote);
        l.generico = QStringLiteral("SI");
        l.nacional = QStringLiteral("NO");
        l.vencimiento = QDate(2028, 6, 30);
        l.cantidad = cantidad;
        l.costo = QString::fromLatin1(costo);
        l.costoValorizado = QString::fromLatin1(valorizado);
        e.lineas = {l};
        EXPECT_TRUE(Mostrando([&] { return GuardarEntrada(Db(), e); }).guardado) << documento << " " << dialogos->Ultimo().toStdString();
        CerrarConexion();
    }
    // A prescription/receipt of the variant `clave`: lines {supply, lot, quantity, unit cost};
    // `servicios` attentions of service C01 (source 1) or one of the diagnosis.
    struct LineaRr {
        int selId;
        const char* lote;
        int cantidad;
        const char* costo;
    };
    void RecetaDatos(const QDate& fecha, const char* clave, int prgId, int bqsId, int pacId, const char* documento,
                     const std::vector<LineaRr>& lineas, int servicios = 1) {
        Receta r;
        r.clave = QString::fromLatin1(clave);
        r.prgId = prgId;
        r.bqsId = bqsId;
        r.salRre = 1;
        r.documento = QString::fromLatin1(documento);
        r.pacId = pacId;
        r.anios = 40;
        r.dsrId = 4;
        r.psrId = 1;
        r.fecha = r.atencion = r.alta = fecha;
        const bool s = r.clave.endsWith(QLatin1Char('s'));
        r.relaciones = {{s ? 11 : 21, true, QString::number(servicios)}};
        for (const LineaRr& l : lineas) {
            r.lineas.push_back({l.selId, l.cantidad, l.cantidad, QString::fromLatin1(l.costo), Lote(l.lote)});
            r.total += l.cantidad * Val(QString::fromLatin1(l.costo));
        }
        EXPECT_TRUE(Mostrando([&] { return GuardarReceta(Db(), r); }).guardado.guardado) << documento << " " << dialogos->Ultimo().toStdString();
        CerrarConexion();
    }

    // ---- the months

    void Enero() {
        // 02/01: the opening stock of the three supplies (stage 3 → 4).
        Dia(1, 2);
        Abrir(QStringLiteral("AlmIni"));
        Pulsar("CmdNuevo");
        InventarioInicial(1, "G0312", {{"100", 0, -1, "A1", "1"}, {"20", 1, 0, "P1", "1"}});
        EXPECT_EQ(EtapaGuardada(), 4);
        Pulsar("CmdNuevo");
        InventarioInicial(2, "M002", {{"50", 2, -1, "B1", "2"}});
        Pulsar("CmdNuevo");
        InventarioInicial(3, "IC017", {{"40", 0, -1, "C1", "0.5"}});
        CerrarVentana();

        // 10/01: an entry of source S with two lines, the first valorizing its supply.
        Dia(1, 10);
        Abrir(QStringLiteral("AlmEnt"));
        Pulsar("CmdNuevo");
        Escribir("TxtDoc", QStringLiteral("1001"));
        Elegir("CboFin", 0);
        Receptor<ReceptorProveedor>().CargarProveedor({QString(), 1, QStringLiteral("CEASS"), 1});
        Receptor<ReceptorRepresentante>().CargarRepresentante({QString(), 1, QStringLiteral("JUAN CRUZ PAZ, 999"), 1});
        dialogos->Si();
        LineaEntrada(1, "G0312", "A2", 30, "1.2");
        EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("¿Desea valorizar el costo unitario de 1.00 a 1.2?"));
        LineaEntrada(3, "IC017", "C2", 10, "0.5");
        dialogos->Si().Si();
        Pulsar("CmdAceptar");
        EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("La entrada Nº Doc: 1001 se guardó correctamente."));
        CerrarVentana();

        // 15/01: a prescription/receipt of source S (stage 4 → 5).
        Dia(1, 15);
        Abrir(QStringLiteral("UsoRrs"));
        Pulsar("CmdNuevo");
        Elegir("CboRre", 0);
        Escribir("TxtDoc", QStringLiteral("501"));
        PacienteElegido p;
        p.id = 1;
        p.texto = QStringLiteral("PACIENTE1 QUISPE MAMANI");
        p.sexo = QStringLiteral("F");
        p.nacimiento = QDate(1981, 3, 5);
        p.completo = 1;
        Receptor<ReceptorPaciente>().CargarPaciente(p);
        Receptor<ReceptorPrestacion>().CargarPrestacion({QString(), 11, QStringLiteral("C01"), QStringLiteral("CONSULTA EXTERNA"),
                                                         QStringLiteral("10")});
        Receptor<ReceptorSuministro>().CargarSuministro(Sum(1, "G0312"));
        EXPECT_EQ(Texto("TxtSal"), QStringLiteral("150"));
        auto* lot = Control<QComboBox>("CboLot");
        lot->setCurrentIndex(lot->findText(QStringLiteral("A1")));
        EXPECT_EQ(Texto("TxtCan"), QStringLiteral("100"));
        Control<QLineEdit>("TxtRec")->setText(QStringLiteral("10"));
        Control<QLineEdit>("TxtDis")->setText(QStringLiteral("10"));
        Pulsar("CmdAgregar");
        Receptor<ReceptorPrescriptor>().CargarPrescriptor({QString(), 1, QStringLiteral("LUIS ROCA VACA"), 1});
        Receptor<ReceptorDispensador>().CargarDispensador({QString(), 4, QStringLiteral("ANA PEREZ ROJAS"), 1});
        dialogos->Si();
        Pulsar("CmdAceptar");
        EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("El recetario/recibo S Nº Doc: 501 se guardó correctamente."));
        EXPECT_EQ(EtapaGuardada(), 5);
        CerrarVentana();

        // 20/01: a prescription of programme 1.
        RecetaDatos(QDate(2026, 1, 20), "UsoRrp", 1, 0, 2, "502", {{1, "P1", 5, "1"}});

        // 22/01: a variable-balance distribution of source V to the kit.
        Dia(1, 22);
        Abrir(QStringLiteral("DisDsv"));
        Pulsar("CmdNuevo");
        Elegir("CboFin", 2);
        Elegir("CboBqs", 0);
        Receptor<ReceptorRepresentante>().CargarRepresentante({QString(), 1, QStringLiteral("JUAN CRUZ PAZ, 999"), 1});
        LineaLote(2, "M002", "B1", 10);
        dialogos->Limpiar();
        dialogos->Si().Si();
        Pulsar("CmdAceptar");
        EXPECT_EQ(dialogos->Textos(),
                  (QStringList{QStringLiteral("¿Esta seguro que desea guardar la distribución con un solo suministro?"),
                               QStringLiteral("¿Desea guardar los registros de la distribución Nº: 1 para el botiquín "
                                              "(EMERGENCIAS)?"),
                               QStringLiteral("Los registros de la distribución Nº: 1 para el botiquín (EMERGENCIAS) se "
                                              "guardaron correctamente.")}));
        CerrarVentana();

        // 24/01: the kit's prescription of source V.
        RecetaDatos(QDate(2026, 1, 24), "DisDesRrv", 0, 1, 3, "503", {{2, "B1", 2, "2.2"}});

        // 25/01: the kit's internal consumption, out of what it holds (numbered after every
        // outflow document).
        Dia(1, 25);
        Abrir(QStringLiteral("DisDesFra"));
        Pulsar("CmdNuevo");
        Elegir("CboBqs", 0);
        LineaLote(2, "M002", "B1", 4);
        Escribir("TxtDoc", QStringLiteral("71"));
        Elegir("CboFin", 2);
        Receptor<ReceptorRepresentante>().CargarRepresentante({QString(), 1, QStringLiteral("JUAN CRUZ PAZ, 999"), 1});
        dialogos->Limpiar();
        dialogos->Si().Si();
        Pulsar("CmdAceptar");
        EXPECT_EQ(dialogos->Ultimo(), QStringLiteral("Los registros de consumo interno Nº Doc: 71 se guardaron correctamente."));
        CerrarVentana();
    }

    void Febrero() {
        Entrada(QDate(2026, 2, 5), "2002", 3, 0, 2, "B2", 20, "2", "2");
        RecetaDatos(QDate(2026, 2, 10), "UsoRrs", 0, 0, 1, "504", {{1, "A1", 8, "1"}, {3, "C1", 2, "0.5"}}, 2);

        // 15/02: a negative adjustment of source S for an expiry.
        Dia(2, 15);
        Abrir(QStringLiteral("AlmNeg"));
        Pulsar("CmdNuevo");
        Elegir("CboFin", 0);
        Elegir("CboAju", 0);
        Receptor<ReceptorReceptor>().CargarReceptor({QString(), 0, QStringLiteral("Sin Receptor"), 1});
        Receptor<ReceptorRepresentante>().CargarRepresentante({QString(), 1, QStringLiteral("JUAN CRUZ PAZ, 999"), 1});
        LineaLote(3, "IC017", "C1", 1);
        dialogos->Limpiar();
        dialogos->Si().Si();
        Pulsar("CmdAceptar");
        EXPECT_EQ(dialogos->Textos(),
                  (QStringList{QStringLiteral("¿Esta seguro que desea guardar el ajuste negativo con un solo suministro?"),
                               QStringLiteral("¿Desea guardar los registros del ajuste negativo Nº 1 para S  por VENCIMIENTO?"),
                               QStringLiteral("Los registros del ajuste negativo Nº Doc: 1 se guardaron correctamente.")}));
        CerrarVentana();
    }

    void Marzo() {
        RecetaDatos(QDate(2026, 3, 3), "UsoRrp", 1, 0, 2, "505", {{1, "P1", 6, "1"}});
        RecetaDatos(QDate(2026, 3, 5), "UsoRrs", 0, 0, 3, "506", {{3, "C2", 3, "0.5"}});
        RecetaDatos(QDate(2026, 3, 10), "UsoRrv", 0, 0, 3, "507", {{2, "B2", 3, "2.2"}});
        Entrada(QDate(2026, 3, 12), "3003", 2, 1, 1, "P2", 10, "1.2", "1.2");
    }

    // ---- the monthly reports through their windows

    // Each saved report is printed (F5 on "&Nuevo"): UltimoLibro() holds its workbook.
    void GenerarYGuardarImm(int mes) {
        SCOPED_TRACE(mes);
        auto& v = Abrir<FrmBexImm>(QStringLiteral("BexImm"));
        Pulsar("CmdNuevo");
        Control<QComboBox>("CboMes")->setCurrentIndex(mes - 1);
        Pulsar("CmdGenerar");
        dialogos->Si();
        Pulsar("CmdAceptar");
        EXPECT_EQ(v.Estado(), EstadoRegistro::Guardado) << dialogos->Ultimo().toStdString();
        Imprimir();
        CerrarVentana();
    }
    void GenerarYGuardarRepes(int mes) {
        SCOPED_TRACE(mes);
        Abrir<FrmBexRps>(QStringLiteral("BexRps"));
        Pulsar("CmdNuevo");
        Control<QComboBox>("CboMes")->setCurrentIndex(mes - 1);
        Pulsar("CmdGenerar");
        dialogos->Si();
        Pulsar("CmdAceptar");
        EXPECT_TRUE(dialogos->Dijo(QStringLiteral("El (REPES) de ") + NombreMes(mes) + QStringLiteral(" se guardó correctamente.")))
            << dialogos->Ultimo().toStdString();
        Imprimir();
        CerrarVentana();
    }
    // F5 opens the saved report in the report viewer over the window; it prints from there and
    // its "&Cancelar" gives the window back.
    void Imprimir() {
        const auto antes = escritorio->vistasPrevias.size();
        Tecla("CmdNuevo", Qt::Key_F5);
        FrmBexRep* visor = nullptr;
        for (QWidget* w : QApplication::allWidgets())
            if (auto* v = qobject_cast<FrmBexRep*>(w); v && !v->SinReporte()) visor = v;
        ASSERT_NE(visor, nullptr);
        visor->findChild<QPushButton*>(QStringLiteral("CmdImprimir"))->click();
        EXPECT_EQ(escritorio->vistasPrevias.size(), antes + 1);
        visor->findChild<QPushButton*>(QStringLiteral("CmdCancelar"))->click();
        QCoreApplication::processEvents();
    }
};

} // namespace pluva::prueba
