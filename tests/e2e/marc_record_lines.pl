#!/usr/bin/perl
# The records of a MARC file as Perl's MARC::Record reads them, one line per field in the form
# yaz-marcdump's "line" output has (the leader; "001 data"; "245 10 $a ... $b ..."; a blank line
# after each record), so that the two readers' views of one export can be compared line by line.
# Usage: marc_record_lines.pl marc|marcxml FILE; a warning of the reader goes to standard error.
use strict;
use warnings;
use MARC::Batch;
use MARC::File::XML (BinaryEncoding => 'utf8', RecordFormat => 'MARC21');

my ($kind, $file) = @ARGV;
binmode STDOUT, ':encoding(UTF-8)';
my $batch = MARC::Batch->new($kind eq 'marcxml' ? 'XML' : 'USMARC', $file);
$batch->strict_off();
$batch->warnings_off();
while (my $record = $batch->next) {
  print STDERR "warning: $_\n" for $record->warnings();
  print $record->leader, "\n";
  for my $field ($record->fields) {
    if ($field->is_control_field) {
      print $field->tag, ' ', $field->data, "\n";
      next;
    }
    print $field->tag, ' ', $field->indicator(1), $field->indicator(2);
    print ' $', $_->[0], ' ', $_->[1] for $field->subfields;
    print "\n";
  }
  print "\n";
}
