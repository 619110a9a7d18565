// The document lists' data work: what each kind lists, in which order and how many, what
// a search finds, and the two deletions.
#include <map>

#include "documents/distribuciones_lista.h"
#include "documents/prescripciones_lista.h"
#include "documents/servicios_lista.h"
#include "listas_prueba.h"

namespace pluva::prueba {
namespace {

// texto is the free text; texto1 to texto3 are the parts of a split search (day, month, year for
// "Fecha"; the names for "Representante"); automatica marks a search made while typing.
BusquedaLista Buscar(const char* columna, const QString& texto = {}, const QString& t1 = {}, const QString& t2 = {},
                          const QString& t3 = {}, bool automatica = false) {
    BusquedaLista b;
    b.activa = true;
    b.columna = QString::fromUtf8(columna);
    b.texto = texto;
    b.texto1 = t1;
    b.texto2 = t2;
    b.texto3 = t3;
    b.automatica = automatica;
    return b;
}

QStringList Columna(const FilasLista& filas, int c) {
    QStringList r;
    // value(c) gives an empty string for a missing cell, so a short row shows as an empty entry
    // instead of aborting.
    for (const QStringList& f : filas) r << f.value(c);
    return r;
}

QStringList Unidas(const FilasLista& filas) {
    QStringList r;
    // Joining with '|' lets a whole row be compared as one string.
    for (const QStringList& f : filas) r << f.join(QLatin1Char('|'));
    return r;
}

// ---- distributions

class DistribucionesLista : public ListasDatos {
protected:
    FilasLista Listar(TipoListaDistribucion tipo, const BusquedaLista& b = {}) {
        return ListarDocumentosDistribucion(Db(), tipo, b);
    }
};

TEST_F(DistribucionesLista, CadaTipoListaSusDocumentosConLasCeldasQueEntrega) {
    Variable(1, 1, 1, QDate(2026, 11, 3), {1, 2}, 4);  // two lines: one row
    Variable(2, 2, 2, QDate(2026, 12, 1), {2});
    Variable(3, 1, 1, QDate(2026, 12, 2), {});          // without kit-ledger rows: not listed
    Fija(5, 1, 1, QDate(2027, 1, 10), QDate(2026, 12, 2), QStringLiteral("REVISAR"), 2, 3);
    Fija(6, 2, 2, QDate(2027, 2, 1), QDate(2026, 12, 3));
    Consumo(7, 1, QStringLiteral("C-100"), 1, 1, QDate(2026, 12, 4), 9);
    Consumo(8, 2, QStringLiteral("C-101"), 2, 2, QDate(2026, 12, 5));
    Servicios(9, 1, 4, QStringLiteral("L1"), QDate(2026, 12, 5));  // another kind of outflow

    // Newest id first; the row ends with the value given as Variable's last argument.
    EXPECT_EQ(Unidas(Listar(TipoListaDistribucion::Variable)),
              (QStringList{"2|2|S|0|PEDIATRIA|MARIA LUNA |01/12/2026|0", "1|1|S|0|EMERGENCIAS|JUAN CRUZ PAZ|03/11/2026|4"}));
    // Fixed rows carry the review date before the distribution date and the observation last.
    EXPECT_EQ(Unidas(Listar(TipoListaDistribucion::Fija)),
              (QStringList{"6|6|S|0|PEDIATRIA|MARIA LUNA |01/02/2027|03/12/2026|0",
                           "5|5|P|SAFCI|EMERGENCIAS|JUAN CRUZ PAZ|10/01/2027|02/12/2026|REVISAR"}));
    // Internal consumption: the running number and the typed one; two names only.
    EXPECT_EQ(Unidas(Listar(TipoListaDistribucion::Consumo)),
              (QStringList{"8|2|C-101|S|0|PEDIATRIA|MARIA LUNA|05/12/2026|0", "7|1|C-100|S|0|EMERGENCIAS|JUAN CRUZ|04/12/2026|9"}));
}

TEST_F(DistribucionesLista, SoloLaDistribucionVariableSeLimitaALasCincuentaMasNuevas) {
    {
        // The 120 inserts run in one transaction, confirmed once.
        Transaccion t(Db());
        for (int i = 1; i <= 60; ++i) {
            Variable(i, 1, 1, QDate(2026, 12, 1), {2});
            Fija(i, 1, 1, QDate(2027, 1, 1), QDate(2026, 12, 1));
        }
        t.Confirmar();
    }
    const FilasLista variables = Listar(TipoListaDistribucion::Variable);
    // 50 of 60: ids 60 down to 11.
    ASSERT_EQ(variables.size(), 50u);
    EXPECT_EQ(variables.front().value(0), "60");
    EXPECT_EQ(variables.back().value(0), "11");
    // The fixed list keeps all 60.
    EXPECT_EQ(Listar(TipoListaDistribucion::Fija).size(), 60u);
    // A search keeps the limit: "1" matches ids 1 and 10 to 19.
    EXPECT_EQ(Columna(Listar(TipoListaDistribucion::Variable, Buscar("Nº", "1")), 0),
              (QStringList{"19", "18", "17", "16", "15", "14", "13", "12", "11", "10", "1"}));
    // Matching more than 50: the 50 highest ids.
    const FilasLista todas = Listar(TipoListaDistribucion::Variable, Buscar("Fecha", {}, "1", "12", "2026"));
    ASSERT_EQ(todas.size(), 50u);
    EXPECT_EQ(todas.front().value(0), "60");
}

TEST_F(DistribucionesLista, LasBusquedasSonPrefijosDelTextoDeCadaValor) {
    // Arguments as used here: id, running number, typed document number, then kit, representative
    // and date.
    Consumo(1, 10, QStringLiteral("20"), 1, 1, QDate(2026, 1, 1));
    Consumo(2, 20, QStringLiteral("10"), 2, 2, QDate(2026, 10, 15));
    Consumo(3, 11, QStringLiteral("5%"), 1, 2, QDate(2025, 12, 9));
    Consumo(4, 12, QStringLiteral("55"), 1, 2, QDate(2025, 11, 21));
    struct Caso {
        const char* columna;
        QString texto, t1, t2, t3;
        QStringList ids;
    };
    const Caso casos[] = {
        {"Nº", "1", {}, {}, {}, {"4", "3", "1"}},                        // SalNro
        {"Nº Documento", "1", {}, {}, {}, {"2"}},                         // SalDoc
        {"Nº Documento", "5%", {}, {}, {}, {"3"}},                        // a typed % is itself
        {"Nº Documento", "_", {}, {}, {}, {}},
        {"Botiquín", "PED", {}, {}, {}, {"2"}},
        {"F. / Reposición", "V", {}, {}, {}, {}},
        {"Programa", "0", {}, {}, {}, {"2", "4", "3", "1"}},
        {"Representante", {}, "MAR", {}, {}, {"2", "4", "3"}},           // whatever the surnames
        {"Representante", {}, {}, "CR", "P", {"1"}},                       // all three names searched
        {"Fecha", {}, "1", {}, {}, {"2", "1"}},                           // days 1 and 10-19
        {"Fecha", {}, "01", {}, {}, {}},                                  // no leading zeros
        {"Fecha", {}, {}, "1", {}, {"2", "4", "3", "1"}},                 // January, October, November, December
        {"Fecha", {}, {}, {}, "2025", {"4", "3"}},
        {"Fecha", {}, {}, {}, {}, {"2", "4", "3", "1"}},
    };
    for (const Caso& c : casos) {
        // Each case is labelled by column and texts, so a failure names it.
        SCOPED_TRACE(std::string(c.columna) + " " + c.texto.toStdString() + c.t1.toStdString() + c.t2.toStdString());
        EXPECT_EQ(Columna(Listar(TipoListaDistribucion::Consumo, Buscar(c.columna, c.texto, c.t1, c.t2, c.t3)), 0), c.ids);
    }
    // "Nº" and "Nº Documento" both search the id in the distribution kinds; the review date
    // of a variable distribution is never written, so it finds none.
    Variable(13, 1, 1, QDate(2026, 12, 1), {2});
    Variable(31, 1, 1, QDate(2026, 12, 1), {2});
    // "1" finds 13 but not 31: a prefix, not a substring.
    EXPECT_EQ(Columna(Listar(TipoListaDistribucion::Variable, Buscar("Nº Documento", "1")), 0), QStringList{"13"});
    EXPECT_TRUE(Listar(TipoListaDistribucion::Variable, Buscar("Fecha Revisión")).empty());
}

// ---- complementary services

class ServiciosLista : public ListasDatos {
protected:
    FilasLista Listar(const char* clave, const BusquedaLista& b = {}) {
        // The key's description is dereferenced, so the key must be one BuscarListaServicios
        // knows.
        return ListarServiciosComplementarios(Db(), *BuscarListaServicios(QString::fromLatin1(clave)), b);
    }
};

TEST_F(ServiciosLista, CadaClaveListaSuTipoConElMesYLosIdsOcultos) {
    Servicios(1, 1, 4, QStringLiteral("L-1"), QDate(2026, 3, 5));
    Servicios(2, 2, 4, QStringLiteral("L-2"), QDate(2026, 12, 1), 2, 3, 2, 6);
    Servicios(3, 1, 7, QStringLiteral("T-1"), QDate(2026, 12, 2));
    Servicios(4, 1, 8, QStringLiteral("P-1"), QDate(2026, 12, 3));
    // The month is written out in lowercase Spanish; the trailing cells are the hidden ids.
    EXPECT_EQ(Unidas(Listar("UsoRepPreLab")),
              (QStringList{"2|2|L-2|Laboratorio|P|SAFCI|diciembre|MARIA LUNA |01/12/2026|2|6|2|3",
                           "1|1|L-1|Laboratorio|S|0|marzo|JUAN CRUZ PAZ|05/03/2026|1|0|1|0"}));
    // Only the type-7 document, under its service name.
    EXPECT_EQ(Columna(Listar("AdmModPreTra"), 3), QStringList{"Traslados de Emergencia"});
    EXPECT_EQ(Columna(Listar("UsoRepPrePro"), 0), QStringList{"4"});
    EXPECT_TRUE(Listar("AdmModPreSer").empty());
    ASSERT_NE(BuscarListaServicios("AdmModPreIma"), nullptr);
    EXPECT_EQ(BuscarListaServicios("AdmModPreIma")->palabras, "imágenes y gabinete");
    // An unknown key gives nullptr.
    EXPECT_EQ(BuscarListaServicios("UsoPreLab"), nullptr);
}

TEST_F(ServiciosLista, CincuentaALaVezTambienAlBuscar) {
    {
        Transaccion t(Db());
        // Running numbers 1 to 120, documents 1001 to 1120, days cycling through 2 to 29.
        for (int i = 1; i <= 120; ++i) Servicios(i, i, 5, QString::number(1000 + i), QDate(2026, 12, 1 + i % 28));
        t.Confirmar();
    }
    const FilasLista filas = Listar("UsoRepPreIma");
    ASSERT_EQ(filas.size(), 50u);
    EXPECT_EQ(filas.front().value(0), "120");
    // The first 50 are ids 120 down to 71.
    EXPECT_EQ(filas.back().value(0), "71");
    // "1" in "Nº" finds the numbers beginning with 1, also beyond those 50: 1, 10-19, 100-120.
    const FilasLista uno = Listar("UsoRepPreIma", Buscar("Nº", "1"));
    // 32 = 1 + 10 (10 to 19) + 21 (100 to 120).
    EXPECT_EQ(uno.size(), 32u);
    EXPECT_EQ(uno.back().value(1), "1");
    // A day search: days 1 and 10-19 of any month.
    for (const QStringList& f : Listar("UsoRepPreIma", Buscar("Fecha", {}, "1"))) {
        // Column 8 is dd/MM/yyyy, so the first two characters are the day.
        const int dia = f.value(8).left(2).toInt();
        EXPECT_TRUE(dia == 1 || (dia >= 10 && dia <= 19)) << f.value(8).toStdString();
    }
}

TEST_F(ServiciosLista, EliminarQuitaLibroLineasCabeceraYDejaElRegistroDeAuditoria) {
    Servicios(1, 7, 8, QStringLiteral("P-7"), QDate(2026, 12, 3), 3);
    Servicios(2, 8, 8, QStringLiteral("P-8"), QDate(2026, 12, 4));
    for (int salId : {1, 2}) {
        Db().Insertar("TblRelSalDia", {{"SalId", salId}, {"DiaId", 21}, {"RelNue", 1}, {"RelRep", 0}, {"RelNro", 1}, {"RelCos", "5"}});
        Db().Insertar("TblRelSalPre", {{"SalId", salId}, {"PreId", 11}, {"RelNue", 1}, {"RelRep", 0}, {"RelNro", 1}, {"RelCos", "5"}});
        MovimientoPrueba m;
        m.movId = 100 + salId;
        m.selId = 0;
        m.mvsId = 33;
        m.docId = salId;
        m.fecha = QDate(2026, 12, 3);
        m.sal = 0;
        InsertarMovimiento(Db(), m);
        // Ties the movement to its outflow.
        Db().Ejecutar("UPDATE TblMovimiento SET SalId = ? WHERE MovId = ?", {salId, 100 + salId});
    }
    ASSERT_TRUE(EliminarServiciosComplementarios(Db(), {1, 7, QStringLiteral("Promoción de la Salud"), QDate(2026, 12, 3)}));
    for (const char* tabla : {"TblMovimiento", "TblRelSalPre", "TblRelSalDia", "TblSalidas"})
        EXPECT_EQ(Valor(QStringLiteral("SELECT group_concat(DISTINCT SalId) FROM %1 WHERE SalId > 0").arg(tabla)), "2") << tabla;
    EXPECT_EQ(Filas("SELECT ModId, ModNom, ModTip, ModNro, ModFch, UsuId FROM TblModificaciones"),
              QStringList{"1|Salidas (PC-Promoción de la Salud)|Eliminación|7|2026-12-14|7"});
    // Gone already: nothing more is logged.
    ASSERT_TRUE(EliminarServiciosComplementarios(Db(), {1, 7, QStringLiteral("Promoción de la Salud"), QDate(2026, 12, 3)}));
    // The second delete still succeeds but adds no audit row.
    EXPECT_EQ(Valor("SELECT count(*) FROM TblModificaciones"), "1");
}

TEST_F(ServiciosLista, ElReporteDelMesGuardadoOUnaFallaNoDejanNadaEscrito) {
    Servicios(1, 3, 4, QStringLiteral("L-3"), QDate(2026, 3, 5));
    Db().Insertar("TblRelSalPre", {{"SalId", 1}, {"PreId", 11}, {"RelNue", 1}, {"RelRep", 0}, {"RelNro", 1}, {"RelCos", "5"}});
    Repes(3);
    const QString antes = Instantanea();
    // The stored date decides, not the one the list showed.
    EXPECT_FALSE(EliminarServiciosComplementarios(Db(), {1, 3, QStringLiteral("Laboratorio"), QDate(2026, 4, 5)}));
    EXPECT_EQ(Instantanea(), antes);
    // The saved report covers March, so any March document is refused.
    EXPECT_TRUE(ReporteServiciosGuardado(Db(), QDate(2026, 3, 31)));
    EXPECT_FALSE(ReporteServiciosGuardado(Db(), QDate(2026, 4, 1)));

    // Without the saved report the March delete would go ahead.
    Db().Ejecutar("DELETE FROM TblFOPOs");
    const QString sinReporte = Instantanea();
    // Fallar makes the audit insert fail; the throw must undo every deletion made before it.
    Fallar("TblModificaciones", "1");
    EXPECT_THROW(EliminarServiciosComplementarios(Db(), {1, 3, QStringLiteral("Laboratorio"), QDate(2026, 3, 5)}),
                 ErrorBaseDatos);
    // The trigger is dropped before the snapshot, which must equal the one before the delete.
    Db().Ejecutar("DROP TRIGGER falla_prueba");
    EXPECT_EQ(Instantanea(), sinReporte);
}

// ---- pending electronic prescriptions

class PrescripcionesLista : public ListasDatos {
protected:
    FilasLista Listar(const char* clave, const BusquedaLista& b = {}, const QString& sigla = {}) {
        QString error;
        const auto filas = ListarPrescripciones(QString::fromLatin1(clave), sigla, b, &error);
        // A failure is reported with its error and an empty list returned, so the caller's check
        // fails on contents instead of crashing.
        EXPECT_TRUE(filas.has_value()) << error.toStdString();
        return filas.value_or(FilasLista{});
    }
};

TEST_F(PrescripcionesLista, CadaFuenteListaLasSuyasPorOrdenDeLlegada) {
    Prescribir(3, 2, 1, "0", "12");
    Prescribir(1, 1, 1, "SAFCI", "120", "0", "LUIS");
    Prescribir(2, 3, 2, "SAFCI", "1234");
    Prescribir(4, 7, 2, "TB", "99");
    Prescribir(5, 4, 3, "0", "55");
    Prescripciones().Insertar("TblReceta", {{"RecId", 6}, {"RecTip", 1}, {"FinId", 1}, {"PrgSgs", "0"}, {"RecNro", "77"},
                                            {"RecAte", QDate(2026, 12, 14)}, {"RecAlt", QDate(2026, 12, 14)}, {"PsrIde", "1"}});
    // Source 1 whatever the acronym; a prescription without its patient is not listed.
    EXPECT_EQ(Unidas(Listar("UsoRrs")), (QStringList{"1|120|AMB|0|14/12/2026|LUIS QUISPE MAMANI",
                                                     "3|12|INT|0|14/12/2026|ROSA QUISPE MAMANI"}));
    EXPECT_EQ(Unidas(Listar("UsoRrp", {}, QStringLiteral("TB"))), QStringList{"4|99|7|0|14/12/2026|ROSA QUISPE MAMANI"});
    EXPECT_EQ(Columna(Listar("UsoRrp", {}, QStringLiteral("SAFCI")), 2), QStringList{"ODO"});
    EXPECT_EQ(Columna(Listar("UsoRrv"), 2), QStringList{"ESP"});
}

TEST_F(PrescripcionesLista, ElNumeroSeBuscaPorPrefijoAlTeclearYEnteroAlBuscar) {
    Prescribir(1, 1, 1, "0", "12");
    Prescribir(2, 1, 1, "0", "120", "0", "ANA");
    Prescribir(3, 1, 1, "0", "1234", "0", "QUISPE");
    Prescribir(4, 1, 1, "0", "312");
    struct Caso {
        const char* columna;
        const char* texto;
        bool automatica;
        QStringList ids;
    };
    const Caso casos[] = {
        {"Nº Doc.", "12", true, {"1", "2", "3"}},
        {"Nº Doc.", "12", false, {"1"}},
        {"Nº Doc.", "", false, {}},
        {"Nº Doc.", "1%", true, {}},
        {"Paciente", "QUI", false, {"3"}},  // first names only
        {"Paciente", "AN", true, {"2"}},
        {"Otro Reg.", "0", false, {"1", "2", "3", "4"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.columna) + " " + c.texto);
        EXPECT_EQ(Columna(Listar("UsoRrs", Buscar(c.columna, QString::fromUtf8(c.texto), {}, {}, {}, c.automatica)), 0), c.ids);
    }
}

// The list is read as the file holds it and put in RecId order by number; it must be the
// order of the file's rows sorted by RecId, rows left out named in that order too. A file
// with a RecId that is not a whole number is ordered as SQLite orders values (numbers, then
// texts).
TEST_F(PrescripcionesLista, ElOrdenEsElDeRecIdCualquieraSeaElOrdenDelArchivo) {
    constexpr int n = 300;
    std::map<qint64, QString> esperadas;
    QStringList rechazoEsperado;
    {
        Conexion& p = Prescripciones();
        Transaccion t(p);
        for (int k = 0; k < n; ++k) {
            // 7919 shares no factor with 300, so the RecIds 1, 1001, …, 299001 each appear once,
            // out of order.
            const int recId = (k * 7919) % n * 1000 + 1;  // scattered, far apart
            // A RecId is ≡ 0 mod 37 when k + 1 is, since 1000 ≡ 1 (mod 37); e.g. 36001. Those get
            // a 250-character name and are expected to be rejected.
            const bool largo = recId % 37 == 0;
            const QString nombre = largo ? QString(250, QLatin1Char('N')) : QStringLiteral("N%1").arg(recId);
            Prescribir(recId, 1 + k % 4, 1, "0", QByteArray::number(5000 + k).constData(), "0",
                       nombre.toUtf8().constData());
            if (!largo)
                esperadas[recId] = QStringLiteral("%1|%2|%3|0|14/12/2026|%4 QUISPE MAMANI")
                                       .arg(recId)
                                       .arg(5000 + k)
                                       .arg(TextoTipoReceta(QString::number(1 + k % 4)), nombre);
        }
        t.Confirmar();
    }
    for (int k = 0; k < n; ++k) {
        // Walks the RecIds in ascending order, so rejections are expected in RecId order.
        const int recId = k * 1000 + 1;
        if (recId % 37 == 0) rechazoEsperado << QString::number(recId);
    }
    QStringList ordenadas;
    // std::map iterates by key, giving the rows in RecId order.
    for (const auto& [recId, fila] : esperadas) ordenadas << fila;
    CerrarPrescripciones();
    QString error;
    QStringList rechazadas;
    auto filas = ListarPrescripciones(QStringLiteral("UsoRrs"), {}, {}, &error, &rechazadas);
    ASSERT_TRUE(filas.has_value()) << error.toStdString();
    EXPECT_EQ(Unidas(*filas), ordenadas);
    EXPECT_EQ(rechazadas, rechazoEsperado);
    // Keeps the rejection check from passing on two empty lists.
    EXPECT_FALSE(rechazoEsperado.isEmpty());

    // A RecId written as text: after every number, as SQLite orders them.
    Prescripciones().Insertar("TblReceta", {{"RecId", "A7"}, {"RecTip", 1}, {"FinId", 1}, {"PrgSgs", "0"}, {"RecNro", "9"},
                                            {"RecAte", QDate(2026, 12, 14)}, {"RecAlt", QDate(2026, 12, 14)}, {"PsrIde", "1"}});
    Prescripciones().Ejecutar("INSERT INTO TblPacientes SELECT 'A7', PacOtr, 'TEXTO', PacApe, PacApm, PacSex, PacIde, "
                              "PacExp, PacDom, PacFch, PacCom, Nidex, CodMuOr, CodEsOr, CodEnt, PacNac FROM TblPacientes "
                              "WHERE RecId = 1");
    // 2.5 sorts after 1 and before 1001 as a number.
    Prescripciones().Ejecutar("UPDATE TblReceta SET RecId = 2.5 WHERE RecId = 2001");
    Prescripciones().Ejecutar("UPDATE TblPacientes SET RecId = 2.5 WHERE RecId = 2001");
    CerrarPrescripciones();
    filas = ListarPrescripciones(QStringLiteral("UsoRrs"), {}, {}, &error, &rechazadas);
    ASSERT_TRUE(filas.has_value()) << error.toStdString();
    // Index 2 is RecId 2001's row; mid(4) drops "2001" and keeps the rest.
    const QString movida = QStringLiteral("2.5") + ordenadas.takeAt(2).mid(4);  // was 2001
    ordenadas.insert(1, movida);
    ordenadas << QStringLiteral("A7|9|AMB|0|14/12/2026|TEXTO QUISPE MAMANI");
    EXPECT_EQ(Unidas(*filas), ordenadas);
    EXPECT_EQ(rechazadas, rechazoEsperado);
}

// One prescription with a name of 2 MB (past what one value of a file may hold when read
// whole) is left out alone and named; the others are listed.
TEST_F(PrescripcionesLista, UnaFilaConUnNombreEnormeSeRechazaSolaYElRestoSeLista) {
    Prescribir(1, 1, 1, "0", "11");
    Prescribir(2, 1, 1, "0", "12");
    Prescribir(3, 1, 1, "0", "13");
    // printf's * width repeats 'A' 2,097,152 times.
    Prescripciones().Ejecutar("UPDATE TblPacientes SET PacNom = printf('%.*c', 2097152, 'A') WHERE RecId = 2");
    CerrarPrescripciones();
    for (const bool buscar : {false, true}) {
        SCOPED_TRACE(buscar);
        QString error;
        QStringList rechazadas;
        const BusquedaLista b = buscar ? Buscar("Paciente", QStringLiteral("RO"), {}, {}, {}, true) : BusquedaLista{};
        const auto filas = ListarPrescripciones(QStringLiteral("UsoRrs"), {}, b, &error, &rechazadas);
        ASSERT_TRUE(filas.has_value()) << error.toStdString();
        EXPECT_EQ(Columna(*filas, 0), (QStringList{"1", "3"}));
        // With a search the oversize row is neither listed nor named.
        EXPECT_EQ(rechazadas, buscar ? QStringList{} : QStringList{"2"});
    }
    EXPECT_EQ(MensajePrescripcionesIlegibles({"2", "9"}),
              QStringLiteral("Las siguientes prescripciones (VOTRA) tienen datos que no se pueden mostrar y no se listan "
                             "(Id): 2, 9."));
}

TEST_F(PrescripcionesLista, UnArchivoIlegibleSeDiceYEliminarDejaAlPaciente) {
    QString error;
    // No prescription file yet: no rows and an error.
    EXPECT_FALSE(ListarPrescripciones(QStringLiteral("UsoRrs"), {}, {}, &error).has_value());  // no file
    EXPECT_TRUE(error.startsWith(QStringLiteral("No se pudo leer el archivo de prescripciones (bdPrescripcion.mdb).")));
    Prescribir(1, 1, 1, "0", "12");
    PrescribirServicio(1, "C01");
    PrescribirSuministro(1, "M001", 2);
    Prescribir(2, 1, 1, "0", "13");
    PrescribirServicio(2, "C01");
    CerrarPrescripciones();
    // nullopt means the delete succeeded; prescription 1's services and supply go, both patients
    // stay.
    EXPECT_EQ(EliminarPrescripcionPendiente(1), std::nullopt);
    Conexion& p = Prescripciones();
    EXPECT_EQ(p.Escalar("SELECT group_concat(RecId) FROM TblReceta").toString(), "2");
    EXPECT_EQ(p.Escalar("SELECT group_concat(RecId) FROM TblPrestaciones").toString(), "2");
    EXPECT_EQ(p.Escalar("SELECT count(*) FROM TblSuministros").toInt(), 0);
    EXPECT_EQ(p.Escalar("SELECT count(*) FROM TblPacientes").toInt(), 2);
    EXPECT_EQ(Columna(Listar("UsoRrs"), 0), QStringList{"2"});
    // A file that is not a prescription database is refused, changing nothing.
    p.Ejecutar("DROP TABLE TblSuministros");
    CerrarPrescripciones();
    // With a table missing the delete returns an error and listing fails; the remaining receipt is
    // kept.
    EXPECT_TRUE(EliminarPrescripcionPendiente(2).has_value());
    EXPECT_FALSE(ListarPrescripciones(QStringLiteral("UsoRrs"), {}, {}, &error).has_value());
    EXPECT_EQ(Prescripciones().Escalar("SELECT count(*) FROM TblReceta").toInt(), 1);
}

} // namespace
} // namespace pluva::prueba
