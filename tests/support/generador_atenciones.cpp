/*
 * Fills the patient-care side of a facility database with seeded random data inside one
 * transaction. It writes lookup rows, prescribers, dispensers and patients, then service
 * catalogues per source and programme, diagnoses per source and programme, and finally care
 * documents with one or two lines each. Each document's source and programme decide whether its
 * lines point at a service or a diagnosis, using id lists built earlier in the same call. The
 * PrgTip update only affects programme rows already in TblProgramas. The summary counts the
 * documents and the lines of each kind written.
 */
#include "support/generador_atenciones.h"

#include <QDate>
#include <random>
#include <vector>

#include "core/basedatos.h"

namespace pluva::prueba {

namespace {

// Fixed name and surname pools that De draws from.
const char* kNombres[] = {"MARIA", "JUAN", "ANA", "LUIS", "ROSA", "CARLOS", "MARTA", "JOSE", "ELENA", "PEDRO",
                          "LUCIA", "JORGE", "SONIA", "MARIO", "NORA", "RAUL", "GLORIA", "VICTOR", "LIDIA", "HUGO"};
const char* kApellidos[] = {"MAMANI", "QUISPE", "CHOQUE", "FLORES", "ROJAS", "VARGAS", "LOPEZ", "PEREZ", "CRUZ",
                            "GUTIERREZ", "TORREZ", "MENDOZA", "COLQUE", "APAZA", "CONDORI", "LIMACHI", "MARCA",
                            "HUANCA", "TICONA", "POMA"};

// Picks one entry uniformly; N is deduced from the array type, so a list can grow without changing
// any call.
template <size_t N>
QString De(const char* (&lista)[N], std::mt19937& azar) {
    return QString::fromLatin1(lista[std::uniform_int_distribution<size_t>(0, N - 1)(azar)]);
}

} // namespace

ResumenAtenciones GenerarAtenciones(Conexion& db, const OpcionesAtenciones& o) {
    ResumenAtenciones r;
    // A fixed seed with fixed draw order makes the same options produce the same rows.
    std::mt19937 azar(o.semilla);
    auto entre = [&azar](int a, int b) { return std::uniform_int_distribution<int>(a, b)(azar); };
    Transaccion t(db);

    db.Ejecutar(QStringLiteral("INSERT INTO TblDepartamentos (DepCod, DepNom, DepSgs) VALUES ('2', 'LA PAZ', 'LP')"));
    db.Ejecutar(QStringLiteral("INSERT INTO TblProfesiones (PrfId, PrfNom) VALUES (1, 'MEDICO')"));
    db.Ejecutar(QStringLiteral("INSERT INTO TblCargos (CarId, CarNom) VALUES (1, 'PERSONAL')"));
    db.Ejecutar(QStringLiteral("INSERT INTO TblGrupos (GruCod, GruNom, GruSgs) VALUES (1, 'CONSULTA', 'CON')"));
    db.Ejecutar(QStringLiteral("INSERT INTO TblTipos (TipCod, TipNom, TipSgs) VALUES (1, 'GENERAL', 'GEN')"));
    // Programmes 1 and 2 have their own service list; the others take diagnoses.
    db.Ejecutar(QStringLiteral("UPDATE TblProgramas SET PrgTip = 3 WHERE PrgId IN (1, 2)"));

    // %1 is the table and %2 the column prefix, e.g. "Psr" gives PsrId, PsrNom and so on. The five
    // ? are the id, the name, two surnames and the identity number; everything else is fixed.
    const QString persona = QStringLiteral(
        "INSERT INTO %1 (%2Id, %2Nom, %2Ape, %2Apm, %2Ide, DepCod, %2Cel, %2Cor, PrfId, CarId, %2Sts, %2Act) "
        "VALUES (?, ?, ?, ?, ?, '2', '70000000', '0', 1, 1, 1, 1)");
    // Prescriber identity numbers are 100000+i and dispensers' are 200000+i, so the two sets stay
    // distinct while each count is under 100000.
    for (int i = 1; i <= o.prescriptores; ++i)
        db.Ejecutar(persona.arg(QStringLiteral("TblPrescriptores"), QStringLiteral("Psr")),
                    {i, De(kNombres, azar), De(kApellidos, azar), De(kApellidos, azar), QString::number(100000 + i)});
    for (int i = 1; i <= o.dispensadores; ++i)
        db.Ejecutar(persona.arg(QStringLiteral("TblDispensadores"), QStringLiteral("Dsr")),
                    {i, De(kNombres, azar), De(kApellidos, azar), De(kApellidos, azar), QString::number(200000 + i)});
    const QString paciente = QStringLiteral(
        "INSERT INTO TblPacientes (PacId, PacAfi, PacOtr, PacNom, PacApe, PacApm, PacSex, PacIde, DepCod, PacDom, "
        "PacFch, PacReg, PacCom, Nidex, CodMuOr, CodEsOr, CodEnt, PacNac, PacSts, PacAct, PacCla) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, '2', 'CALLE', ?, ?, '0', 0, '0', '0', 0, 0, 1, 1, 0)");
    // Patients get id i, affiliation "AF" plus i, identity number 3000000+i and a sex by coin
    // flip. The birth date is up to 25,000 days after a fixed base day, and the registration date
    // is within 1,000 days from January 1 of anio-3.
    for (int i = 1; i <= o.pacientes; ++i)
        db.Ejecutar(paciente, {i, QStringLiteral("AF%1").arg(i), QStringLiteral("0"), De(kNombres, azar),
                               De(kApellidos, azar), De(kApellidos, azar), entre(0, 1) ? QStringLiteral("F") : QStringLiteral("M"),
                               QString::number(3000000 + i), QDate(1950, 1, 1).addDays(entre(0, 25000)).toString(Qt::ISODate),
                               QDate(o.anio - 3, 1, 1).addDays(entre(0, 1000)).toString(Qt::ISODate)});

    // Services: source 1, then the two programmes of source 2; each with its catalogue row.
    struct Servicio { int id; int fin; int prg; };
    // serviciosPrg is indexed by programme number, and only slots 1 and 2 are filled.
    std::vector<Servicio> servicios1, serviciosPrg[3];
    int preId = 0;
    // Each service takes the next PreId and gets a row in both TblPrestacion and TblPrestaciones
    // under the same code, with a cost of 0..100 in quarter steps. Programme codes restart at
    // P0001 for each programme, so the two programmes share codes and differ by PrgId.
    auto servicio = [&](int fin, int prg, const QString& codigo) {
        ++preId;
        db.Ejecutar(QStringLiteral("INSERT INTO TblPrestacion (PreId, PreCod, PreNom, FinId, PrgId, PreCla, PreAct) "
                                   "VALUES (?, ?, ?, ?, ?, 0, 1)"),
                    {preId, codigo, codigo, fin, prg});
        db.Ejecutar(QStringLiteral("INSERT INTO TblPrestaciones (PreCod, PreTip, FinId, PrgId, PreNom, PreCos, PreSts, PreSbs, "
                                   "GruCod, TipCod, NivCod) VALUES (?, 1, ?, ?, ?, ?, 1, 0, 1, 1, '1')"),
                    {codigo, fin, prg, QStringLiteral("SERVICIO ") + codigo, QString::number(entre(0, 400) / 4.0)});
        return Servicio{preId, fin, prg};
    };
    for (int i = 1; i <= o.serviciosFuente1; ++i) servicios1.push_back(servicio(1, 0, QStringLiteral("S%1").arg(i, 4, 10, QLatin1Char('0'))));
    for (int p = 1; p <= 2; ++p)
        for (int i = 1; i <= o.serviciosPrograma; ++i)
            serviciosPrg[p].push_back(servicio(2, p, QStringLiteral("P%1").arg(i, 4, 10, QLatin1Char('0'))));

    // Diagnoses: half of source 3, the rest spread over the programmes without services.
    std::vector<int> diagnosticos3;
    // Sized programas+1 so that the index is the programme number; slot 0 is never filled.
    std::vector<std::vector<int>> diagnosticosPrg(static_cast<size_t>(o.programas + 1));
    for (int i = 1; i <= o.diagnosticos; ++i) {
        // Odd i go to source 3 with no programme; even i go to source 2 with programme 3 + (i/2) %
        // (programas-2). With 5 programmes, i 2 gives 4, i 4 gives 5 and i 6 gives 3. With fewer
        // than 3 programmes, every diagnosis goes to source 3.
        const bool tres = i % 2 == 1 || o.programas < 3;
        const int prg = tres ? 0 : 3 + (i / 2) % std::max(1, o.programas - 2);
        db.Ejecutar(QStringLiteral("INSERT INTO TblDiagnosticos (DiaId, DiaCod, DiaNom, DiaCos, DiaCla, DiaTip, FinId, PrgId, DiaAct) "
                                   "VALUES (?, ?, ?, ?, 0, 1, ?, ?, 1)"),
                    {i, QStringLiteral("D%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("DIAGNOSTICO %1").arg(i),
                     QString::number(entre(0, 200) / 2.0), tres ? 3 : 2, prg});
        if (tres) diagnosticos3.push_back(i);
        else diagnosticosPrg[static_cast<size_t>(prg)].push_back(i);
    }

    const QString salida = QStringLiteral(
        "INSERT INTO TblSalidas (SalId, SalRre, SalNro, SalTip, FinId, PrgId, BqsId, PacId, DsrId, PsrId, RepId, SalAno, "
        "SalMes, SalDia, SalTot, SalCos, SalDoc, ObsId, SalFch, SalAte, SalAlt) "
        "VALUES (?, ?, ?, ?, ?, ?, 0, ?, ?, ?, 0, ?, ?, ?, ?, '0', ?, 0, ?, ?, ?)");
    const QString lineaPre = QStringLiteral(
        "INSERT INTO TblRelSalPre (SalId, PreId, RelNue, RelRep, RelNro, RelCos) VALUES (?, ?, ?, ?, ?, ?)");
    const QString lineaDia = QStringLiteral(
        "INSERT INTO TblRelSalDia (SalId, DiaId, RelNue, RelRep, RelNro, RelCos) VALUES (?, ?, ?, ?, ?, ?)");
    const QDate inicio(o.anio, 1, 1);
    // This is the year's length minus one, so entre(0, dias) covers January 1 through December 31.
    const int dias = inicio.daysTo(QDate(o.anio, 12, 31));
    for (int s = 1; s <= o.documentos; ++s) {
        const int dado = entre(1, 100);
        // Type is 1 for 80% of documents, 2 for 6%, 3 for 6%, and 4..8 for the last 8%. Source is
        // 1 for 50%, 2 for 30% and 3 for 20%, and only source 2 gets a programme.
        const int tip = dado <= 80 ? 1 : dado <= 86 ? 2 : dado <= 92 ? 3 : entre(4, 8);
        const int finDado = entre(1, 10);
        const int fin = finDado <= 5 ? 1 : finDado <= 8 ? 2 : 3;
        const int prg = fin == 2 ? entre(1, o.programas) : 0;
        const QDate fch = inicio.addDays(entre(0, dias));
        // 3% of documents have patient 0.
        const int pac = entre(1, 100) <= 3 ? 0 : entre(1, o.pacientes);
        // SalRre is 1..4 only for types 1 and 2. SalAte lies 0..3 days before the document date
        // and SalAlt 0..5 days after it.
        db.Ejecutar(salida, {s, tip <= 2 ? entre(1, 4) : 0, s, tip, fin, prg, pac, entre(1, o.dispensadores),
                             entre(1, o.prescriptores), entre(0, 80), entre(0, 11), entre(0, 29),
                             QString::number(entre(0, 20000) / 10.0), QString::number(s),
                             fch.toString(Qt::ISODate), fch.addDays(-entre(0, 3)).toString(Qt::ISODate),
                             fch.addDays(entre(0, 5)).toString(Qt::ISODate)});
        ++r.documentos;
        const int lineas = entre(1, 2);
        for (int l = 0; l < lineas; ++l) {
            const int nuevo = entre(0, 1);
            // RelNue and RelRep are complementary: one is 1 and the other 0. resto is drawn before
            // the branch, so the random sequence is the same whether or not the line is written.
            const QVariantList resto{nuevo, 1 - nuevo, entre(1, 3), QString::number(entre(0, 100) / 4.0)};
            // Source 1 draws from its own services, source 2 with programme 1 or 2 from that
            // programme's services, and everything else from diagnoses.
            if (fin == 1 && !servicios1.empty()) {
                const auto& v = servicios1[static_cast<size_t>(entre(0, static_cast<int>(servicios1.size()) - 1))];
                db.Ejecutar(lineaPre, QVariantList{s, v.id} + resto);
                ++r.lineasServicio;
            } else if (fin == 2 && prg <= 2 && !serviciosPrg[prg].empty()) {
                const auto& v = serviciosPrg[prg][static_cast<size_t>(entre(0, static_cast<int>(serviciosPrg[prg].size()) - 1))];
                db.Ejecutar(lineaPre, QVariantList{s, v.id} + resto);
                ++r.lineasServicio;
            } else {
                const std::vector<int>& lista = fin == 3 ? diagnosticos3 : diagnosticosPrg[static_cast<size_t>(prg)];
                // A line is skipped when no diagnosis fits: source 1 or programmes 1 and 2 without
                // services (their slots are never filled), or a programme with no diagnoses. The
                // document stays even if none of its lines are written.
                if (lista.empty()) continue;
                db.Ejecutar(lineaDia, QVariantList{s, lista[static_cast<size_t>(entre(0, static_cast<int>(lista.size()) - 1))]} + resto);
                ++r.lineasDiagnostico;
            }
        }
    }
    t.Confirmar();
    return r;
}

} // namespace pluva::prueba
