<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>BatchFindReplace</name>
    <message>
        <source>Ignoring capitalization only applies to search and replace, and is ineffective for tagging functionality!</source>
        <translation>忽略大小写只对查找和替换有效，对标记功能无效！</translation>
    </message>
    <message>
        <source>Max find key word 20000 !</source>
        <translation>查找关键字最多 20000 个！</translation>
    </message>
    <message>
        <source>Please input find keyword !</source>
        <translation>请输入查找关键字！</translation>
    </message>
    <message>
        <source>$1 has no find match work item</source>
        <translation>$1 没有对应的查找项</translation>
    </message>
    <message>
        <source>Please fresh first !</source>
        <translation>请先刷新！</translation>
    </message>
    <message>
        <source>Batch Find Finished! total %1 found.</source>
        <translation>批量查找完成！共找到 %1 处。</translation>
    </message>
    <message>
        <source>Batch Replace Finished, total Replace %1 times !</source>
        <translation>批量替换完成，共替换 %1 组！</translation>
    </message>
    <message>
        <source>Batch Mark Finished, total Mark %1 times !</source>
        <translation>批量标记完成，共标记 %1 处！</translation>
    </message>
    <message>
        <source>Save File As ...</source>
        <translation>文件另存为 ...</translation>
    </message>
    <message>
        <source>Text files (*.txt);;All types(*.*)</source>
        <translation>文本文件 (*.txt);;所有类型(*.*)</translation>
    </message>
    <message>
        <source>No Content to Export !</source>
        <translation>没有可导出的内容！</translation>
    </message>
    <message>
        <source>Export File %1 failed: %2</source>
        <translation>导出文件 %1 失败：%2</translation>
    </message>
    <message>
        <source>Export File finished !</source>
        <translation>导出文件完成！</translation>
    </message>
    <message>
        <source>Open File %1 failed</source>
        <translation>打开文件 %1 失败</translation>
    </message>
</context>
<context>
    <name>BatchFindReplaceClass</name>
    <message>
        <source>BatchFindReplace</source>
        <translation>批量查找替换</translation>
    </message>
    <message>
        <source>Enter multiple find keywords, separated by blank characters</source>
        <translation>输入多个查找关键字，以空白字符分隔</translation>
    </message>
    <message>
        <source>Enter multiple Replace keywords, separated by blank characters</source>
        <translation>输入多个替换关键字，以空白字符分隔</translation>
    </message>
    <message>
        <source>Keyword</source>
        <translation>关键字</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>替换</translation>
    </message>
    <message>
        <source>Split</source>
        <translation>分隔</translation>
    </message>
    <message>
        <source>ignore case</source>
        <translation>忽略大小写</translation>
    </message>
    <message>
        <source>Fresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>swap</source>
        <translation>交换</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>查找</translation>
    </message>
    <message>
        <source>Mark</source>
        <translation>标记</translation>
    </message>
    <message>
        <source>ClearMark</source>
        <translation>清除标记</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>导入</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>导出</translation>
    </message>
</context>
<context>
    <name>FindCodeErrFileClass</name>
    <message>
        <source>FindCodeErrFile</source>
        <translation>编码识别失败的文件</translation>
    </message>
    <message>
        <source>The encoding detection for the following files has failed, and they were skipped during the search. If you want to force the search for files with unknown encoding, please check the option &apos;Force search for files with unknown encoding&apos;. (It is not recommended to check this, as it may cause lag or incorrect positioning.)</source>
        <translation>以下文件的编码识别失败，查找时已跳过。如果要强制查找未知编码的文件，请勾选选项“强制查找未知编码文件”。（不建议勾选，可能导致卡顿或定位不准确。）</translation>
    </message>
    <message>
        <source>File Path</source>
        <translation>文件路径</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>No More</source>
        <translation>不再跳过</translation>
    </message>
</context>
<context>
    <name>FindData</name>
    <message>
        <source>skip dir %1</source>
        <translation>跳过目录 %1</translation>
    </message>
    <message>
        <source>ext type  skip file %1, total skip %2</source>
        <translation>类型不符，跳过文件 %1，共跳过 %2 个</translation>
    </message>
    <message>
        <source>filename regular not match,  skip file %1, total skip %2</source>
        <translation>文件名正则不匹配，跳过文件 %1，共跳过 %2 个</translation>
    </message>
    <message>
        <source>binary type  skip file %1, total skip %2</source>
        <translation>二进制类型，跳过文件 %1，共跳过 %2 个</translation>
    </message>
    <message>
        <source>skip big file %1, total skip %2</source>
        <translation>跳过大文件 %1，共跳过 %2 个</translation>
    </message>
    <message>
        <source>skip big file %1, file size %2 total skip %3</source>
        <translation>跳过大文件 %1，文件大小 %2，共跳过 %3 个</translation>
    </message>
    <message>
        <source>found big file %1, file size %2 , search in big file, please waiting ...</source>
        <translation>发现大文件 %1，文件大小 %2，正在大文件中查找，请稍候 ...</translation>
    </message>
    <message>
        <source>found in dir canceled ...</source>
        <translation>目录查找已取消 ...</translation>
    </message>
</context>
<context>
    <name>FindInResultWinClass</name>
    <message>
        <source>FindInResultWin</source>
        <translation>结果中查找</translation>
    </message>
    <message>
        <source>Find:</source>
        <translation>查找：</translation>
    </message>
</context>
<context>
    <name>FindResultView</name>
    <message>
        <source>find in result</source>
        <translation>在结果中查找</translation>
    </message>
    <message>
        <source>select current section</source>
        <translation>选中当前文件段</translation>
    </message>
    <message>
        <source>Fold All</source>
        <translation>全部折叠</translation>
    </message>
    <message>
        <source>Expand All</source>
        <translation>全部展开</translation>
    </message>
    <message>
        <source>copy select line (only line content)</source>
        <translation>复制选中行（仅行内容）</translation>
    </message>
    <message>
        <source>copy filepath</source>
        <translation>复制文件路径</translation>
    </message>
    <message>
        <source>warp</source>
        <translation>自动换行</translation>
    </message>
    <message>
        <source>delete line (Delete)</source>
        <translation>删除行 (Delete)</translation>
    </message>
    <message>
        <source>delete current section</source>
        <translation>删除当前文件段</translation>
    </message>
    <message>
        <source>delete current result</source>
        <translation>删除当前结果</translation>
    </message>
    <message>
        <source>clear</source>
        <translation>清空</translation>
    </message>
    <message>
        <source>close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>sava as file ...</source>
        <translation>另存为文件 ...</translation>
    </message>
    <message>
        <source>sava as file ...(Exclude info)</source>
        <translation>另存为文件 ...（不含信息）</translation>
    </message>
    <message>
        <source>Save File As ...</source>
        <translation>文件另存为 ...</translation>
    </message>
    <message>
        <source>Save File %1 finished</source>
        <translation>保存文件 %1 完成</translation>
    </message>
</context>
<context>
    <name>FindResultWin</name>
    <message>
        <source>FindResultWin</source>
        <translation>查找结果</translation>
    </message>
    <message>
        <source>    Line </source>
        <translation>    行 </translation>
    </message>
    <message>
        <source>Search &quot;%1&quot; (%2 hits in %3 files 。Error: skip big file %4 skip error code file %5)
</source>
        <translation>查找 &quot;%1&quot; (%3 个文件中命中 %2 次 。错误：跳过大文件 %4 个，跳过编码错误文件 %5 个)
</translation>
    </message>
    <message>
        <source>Search &quot;%1&quot; (%2 hits in %3 files)
</source>
        <translation>查找 &quot;%1&quot; (%3 个文件中命中 %2 次)
</translation>
    </message>
    <message>
        <source> %1 (%2 hits)
</source>
        <translation> %1 (命中 %2 次)
</translation>
    </message>
    <message>
        <source>    Line %1: </source>
        <translation>    行 %1: </translation>
    </message>
</context>
<context>
    <name>FindWin</name>
    <message>
        <source>MainWindow</source>
        <translation>主窗口</translation>
    </message>
    <message>
        <source>find</source>
        <translation>查找</translation>
    </message>
    <message>
        <source>Find what :</source>
        <translation>查找内容：</translation>
    </message>
    <message>
        <source>Re Tip</source>
        <translation>正则提示</translation>
    </message>
    <message>
        <source>Backward direction</source>
        <translation>反向查找</translation>
    </message>
    <message>
        <source>Match whole word only</source>
        <translation>全词匹配</translation>
    </message>
    <message>
        <source>Match case</source>
        <translation>匹配大小写</translation>
    </message>
    <message>
        <source>Wrap around</source>
        <translation>循环查找</translation>
    </message>
    <message>
        <source>Search Mode</source>
        <translation>查找模式</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>普通</translation>
    </message>
    <message>
        <source>Extend(\n,\r,\t,\0,\x...)</source>
        <translation>扩展(\n,\r,\t,\0,\x...)</translation>
    </message>
    <message>
        <source>Regular expression</source>
        <translation>正则表达式</translation>
    </message>
    <message>
        <source>. Match NewLine</source>
        <translation>. 匹配换行符</translation>
    </message>
    <message>
        <source>Opaque</source>
        <translation>透明</translation>
    </message>
    <message>
        <source>Lost Focus</source>
        <translation>失去焦点时</translation>
    </message>
    <message>
        <source>Always</source>
        <translation>始终</translation>
    </message>
    <message>
        <source>Value:</source>
        <translation>数值：</translation>
    </message>
    <message>
        <source>Find Next(F3)</source>
        <translation>查找下一个(F3)</translation>
    </message>
    <message>
        <source>Find Prev(F4)</source>
        <translation>查找上一个(F4)</translation>
    </message>
    <message>
        <source>Counter(C)</source>
        <translation>计数(C)</translation>
    </message>
    <message>
        <source>Find All in Current 
 Document</source>
        <translation>在当前文档 
 中查找全部</translation>
    </message>
    <message>
        <source>Find All in All Opened 
 Documents</source>
        <translation>在所有打开文档 
 中查找全部</translation>
    </message>
    <message>
        <source>Copy Regular Result</source>
        <translation>复制正则结果</translation>
    </message>
    <message>
        <source>Clear Result</source>
        <translation>清除结果</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>替换</translation>
    </message>
    <message>
        <source>Replace with :</source>
        <translation>替换为：</translation>
    </message>
    <message>
        <source>Find Next</source>
        <translation>查找下一个</translation>
    </message>
    <message>
        <source>Replace All(A)</source>
        <translation>全部替换(A)</translation>
    </message>
    <message>
        <source>Replace Select Range</source>
        <translation>替换选中范围</translation>
    </message>
    <message>
        <source>Replace All in All Opened 
 Documents</source>
        <translation>在所有打开文档 
 中全部替换</translation>
    </message>
    <message>
        <source>Dir Find</source>
        <translation>目录查找</translation>
    </message>
    <message>
        <source>Dest Dir :</source>
        <translation>目标目录：</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>选择</translation>
    </message>
    <message>
        <source>File Type :</source>
        <translation>文件类型：</translation>
    </message>
    <message>
        <source>*.c|*.cpp|*.h</source>
        <translation>*.c|*.cpp|*.h</translation>
    </message>
    <message>
        <source>FileName Regular Match</source>
        <translation>文件名正则匹配</translation>
    </message>
    <message>
        <source>Skip Dir Name :</source>
        <translation>跳过目录名：</translation>
    </message>
    <message>
        <source>debug:Debug:.vs:.git:.svn</source>
        <translation>debug:Debug:.vs:.git:.svn</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>选项</translation>
    </message>
    <message>
        <source>Skip child dirs</source>
        <translation>跳过子目录</translation>
    </message>
    <message>
        <source>Skip hide file</source>
        <translation>跳过隐藏文件</translation>
    </message>
    <message>
        <source>Skip binary file</source>
        <translation>跳过二进制文件</translation>
    </message>
    <message>
        <source>Force search unknown encoding</source>
        <translation>强制查找未知编码文件</translation>
    </message>
    <message>
        <source>Skip Big file exceed</source>
        <translation>跳过大于</translation>
    </message>
    <message>
        <source>MB</source>
        <translation>MB</translation>
    </message>
    <message>
        <source>Find All</source>
        <translation>查找全部</translation>
    </message>
    <message>
        <source>Replace In File</source>
        <translation>在文件中替换</translation>
    </message>
    <message>
        <source>Mark</source>
        <translation>标记</translation>
    </message>
    <message>
        <source>Mark What:</source>
        <translation>标记内容：</translation>
    </message>
    <message>
        <source>Color 1</source>
        <translation>颜色 1</translation>
    </message>
    <message>
        <source>Color 2</source>
        <translation>颜色 2</translation>
    </message>
    <message>
        <source>Color 3</source>
        <translation>颜色 3</translation>
    </message>
    <message>
        <source>Color 4</source>
        <translation>颜色 4</translation>
    </message>
    <message>
        <source>Color 5</source>
        <translation>颜色 5</translation>
    </message>
    <message>
        <source>Mark All</source>
        <translation>全部标记</translation>
    </message>
    <message>
        <source>Mark And Bookmark</source>
        <translation>标记并添加书签</translation>
    </message>
    <message>
        <source>Clear Mark</source>
        <translation>清除标记</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>全部清除</translation>
    </message>
    <message>
        <source>Copy Regular Mark</source>
        <translation>复制正则标记</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Tabs: (\t)</source>
        <translation>制表符：(\t)</translation>
    </message>
    <message>
        <source>Line Break: (\n)</source>
        <translation>换行：(\n)</translation>
    </message>
    <message>
        <source>Any Char: (.)</source>
        <translation>任意字符：(.)</translation>
    </message>
    <message>
        <source>Head of Line: (^)</source>
        <translation>行首：(^)</translation>
    </message>
    <message>
        <source>Tail of Line: ($)</source>
        <translation>行尾：($)</translation>
    </message>
    <message>
        <source>Or: (|)</source>
        <translation>或：(|)</translation>
    </message>
    <message>
        <source>All all chinese: ([\x{4e00}-\x{9fa5}])</source>
        <translation>所有中文：([\x{4e00}-\x{9fa5}])</translation>
    </message>
    <message>
        <source>None Or One Match: (?)</source>
        <translation>零次或一次：(?)</translation>
    </message>
    <message>
        <source>None Or More Match: (*)</source>
        <translation>零次或多次：(*)</translation>
    </message>
    <message>
        <source>At least 1 match: (+)</source>
        <translation>至少一次：(+)</translation>
    </message>
    <message>
        <source>Ctrl+Enter</source>
        <translation>Ctrl+Enter</translation>
    </message>
    <message>
        <source>The ReadOnly document does not allow replacement.</source>
        <translation>只读文档不允许替换。</translation>
    </message>
    <message>
        <source>total %1 keyword, please wait ...</source>
        <translation>共 %1 个关键字，请稍候 ...</translation>
    </message>
    <message>
        <source>what find is null !</source>
        <translation>查找内容为空！</translation>
    </message>
    <message>
        <source>The mode of the current document does not allow this operation.</source>
        <translation>当前文档的模式不允许此操作。</translation>
    </message>
    <message>
        <source>Continue Find ?</source>
        <translation>继续查找？</translation>
    </message>
    <message>
        <source>The search results have been greater than %1 times in %2 files, and more may be slow. Continue to search?</source>
        <translation>查找结果在 %2 个文件中已超过 %1 次，继续可能较慢。是否继续查找？</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>中止</translation>
    </message>
    <message>
        <source>find finished, total %1 found! Result in clipboard.</source>
        <translation>查找完成，共找到 %1 处！结果已复制到剪贴板。</translation>
    </message>
    <message>
        <source>find finished, total %1 found!</source>
        <translation>查找完成，共找到 %1 处！</translation>
    </message>
    <message>
        <source>The search results times %1 have been greater than %2 in files, and more may be slow. How to search?</source>
        <translation>查找结果次数 %1 已超过 %2，继续可能较慢。如何查找？</translation>
    </message>
    <message>
        <source>Output To File</source>
        <translation>输出到文件</translation>
    </message>
    <message>
        <source>find all in file %1, please wait ...</source>
        <translation>正在文件 %1 中查找全部，请稍候 ...</translation>
    </message>
    <message>
        <source>found %1 times ...</source>
        <translation>已找到 %1 次 ...</translation>
    </message>
    <message>
        <source>Save Result To File ...</source>
        <translation>保存结果到文件 ...</translation>
    </message>
    <message>
        <source>Text files (*.txt);;XML files (*.xml);;h files (*.h);;cpp file(*.cpp);;All types(*.*)</source>
        <translation>文本文件 (*.txt);;XML 文件 (*.xml);;h 文件 (*.h);;cpp 文件(*.cpp);;所有类型(*.*)</translation>
    </message>
    <message>
        <source>The result exceeds %1, no further search will be conducted.</source>
        <translation>结果超过 %1，不再继续查找。</translation>
    </message>
    <message>
        <source>Write finished</source>
        <translation>写入完成</translation>
    </message>
    <message>
        <source>Write result to file %1 success !</source>
        <translation>写入结果到文件 %1 成功！</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Write result to file %1 failed: %2</source>
        <translation>写入结果到文件 %1 失败：%2</translation>
    </message>
    <message>
        <source>The ReadOnly document does not allow this operation.</source>
        <translation>只读文档不允许此操作。</translation>
    </message>
    <message>
        <source>count in total %1 block, please wait ...</source>
        <translation>共 %1 块计数中，请稍候 ...</translation>
    </message>
    <message>
        <source>count %1 times with &apos;%2&apos;</source>
        <translation>&apos;%2&apos; 共计数 %1 次</translation>
    </message>
    <message>
        <source>what mark is null !</source>
        <translation>标记内容为空！</translation>
    </message>
    <message>
        <source>The mode of the current document does not allow mark.</source>
        <translation>当前文档的模式不允许标记。</translation>
    </message>
    <message>
        <source>mark finished, total %1 found!</source>
        <translation>标记完成，共找到 %1 处！</translation>
    </message>
    <message>
        <source>Please first display the bookmark bar in the view.</source>
        <translation>请先在视图中显示书签栏。</translation>
    </message>
    <message>
        <source>Only regular lookup mode can be used!</source>
        <translation>只能在正则查找模式下使用！</translation>
    </message>
    <message>
        <source>Find: Invalid regular expression &apos;%1&apos; or regular search failed</source>
        <translation>查找：无效的正则表达式 &apos;%1&apos; 或正则查找失败</translation>
    </message>
    <message>
        <source>Find: Search failed</source>
        <translation>查找：查找失败</translation>
    </message>
    <message>
        <source>start wrap find text &apos;%1&apos;</source>
        <translation>从头循环查找 &apos;%1&apos;</translation>
    </message>
    <message>
        <source>cant&apos;t find next text &apos;%1&apos;</source>
        <translation>找不到下一个 &apos;%1&apos;</translation>
    </message>
    <message>
        <source>cant&apos;t find prev text &apos;%1&apos;</source>
        <translation>找不到上一个 &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Regular syntax \u mode automatically switches to \x mode</source>
        <translation>正则语法 \u 模式已自动切换为 \x 模式</translation>
    </message>
    <message>
        <source>The mode of the current document does not allow replacement.</source>
        <translation>当前文档的模式不允许替换。</translation>
    </message>
    <message>
        <source>find status replace not found !</source>
        <translation>替换：未找到！</translation>
    </message>
    <message>
        <source>Replace: Replaced the 1st occurrence from the bottom. The begin of document has been reached.</source>
        <translation>替换：已从底部替换第 1 处。已到达文档开头。</translation>
    </message>
    <message>
        <source>Replace: Replaced the 1st occurrence from the top. The end of document has been reached.</source>
        <translation>替换：已从顶部替换第 1 处。已到达文档末尾。</translation>
    </message>
    <message>
        <source>Replace: 1 occurrence was replaced. The next occurrence found.</source>
        <translation>替换：已替换 1 处。已找到下一处。</translation>
    </message>
    <message>
        <source>Replace: 1 occurrence was replaced. No more occurrences were found.</source>
        <translation>替换：已替换 1 处。没有找到更多。</translation>
    </message>
    <message>
        <source>The document does not allow replacement in select range.</source>
        <translation>该文档不允许在选中范围内替换。</translation>
    </message>
    <message>
        <source>Can&apos;t replace</source>
        <translation>无法替换</translation>
    </message>
    <message>
        <source>Please use tools -&gt; Big File Processor !</source>
        <translation>请使用 工具 -&gt; 大文件处理！</translation>
    </message>
    <message>
        <source>replace finished, total %1 replaced!</source>
        <translation>替换完成，共替换 %1 处！</translation>
    </message>
    <message>
        <source>No Select Text Range To Replace !</source>
        <translation>没有选中要替换的文本范围！</translation>
    </message>
    <message>
        <source>replace in total %1 block, please wait ...</source>
        <translation>共 %1 块替换中，请稍候 ...</translation>
    </message>
    <message>
        <source>Replace All Open Doc</source>
        <translation>在所有打开文档中替换</translation>
    </message>
    <message>
        <source>Are you sure replace all occurrences in all open documents?</source>
        <translation>确定在所有打开的文档中替换全部匹配吗？</translation>
    </message>
    <message>
        <source>Yes [Replace]</source>
        <translation>是 [替换]</translation>
    </message>
    <message>
        <source>No [Cancel]</source>
        <translation>否 [取消]</translation>
    </message>
    <message>
        <source>Replace in Opened Files: %1 occurrences were replaced.</source>
        <translation>在打开的文件中替换：共替换 %1 处。</translation>
    </message>
    <message>
        <source>found in total %1 block, please wait ...</source>
        <translation>共 %1 块查找中，请稍候 ...</translation>
    </message>
    <message>
        <source>found in big file canceled ...</source>
        <translation>大文件查找已取消 ...</translation>
    </message>
    <message>
        <source>no more find text &apos;%1&apos;</source>
        <translation>没有更多 &apos;%1&apos;</translation>
    </message>
    <message>
        <source>The search stopped: block %1 could not be shown.</source>
        <translation>查找已停止：无法显示块 %1。</translation>
    </message>
    <message>
        <source>found &apos;%1&apos; at line num %2</source>
        <translation>在第 %2 行找到 &apos;%1&apos;</translation>
    </message>
    <message>
        <source>found &apos;%1&apos; at curretn pos %2</source>
        <translation>在当前位置 %2 找到 &apos;%1&apos;</translation>
    </message>
    <message>
        <source>The file is still loading, and the query results may be incomplete !</source>
        <translation>文件仍在加载中，查找结果可能不完整！</translation>
    </message>
    <message>
        <source>big file %1 in finding , please wait ... </source>
        <translation>正在大文件 %1 中查找，请稍候 ... </translation>
    </message>
    <message>
        <source>%1 result found !</source>
        <translation>已找到 %1 个结果！</translation>
    </message>
    <message>
        <source>find stopped at a page that could not be shown, total %1 found so far, the result is incomplete !</source>
        <translation>查找在无法显示的页面处停止，目前共找到 %1 处，结果不完整！</translation>
    </message>
    <message>
        <source>big file %1 in scan line num , please wait ... </source>
        <translation>正在扫描大文件 %1 的行号，请稍候 ... </translation>
    </message>
    <message>
        <source>big file %1 in scan line num finish ... </source>
        <translation>大文件 %1 行号扫描完成 ... </translation>
    </message>
    <message>
        <source>We have found %1 locations, but there are too many results. We will no longer continue searching.</source>
        <translation>已找到 %1 处，但结果过多，不再继续查找。</translation>
    </message>
    <message>
        <source>skip error code file %1, file size %2 total skip %3</source>
        <translation>跳过编码错误文件 %1，文件大小 %2，共跳过 %3 个</translation>
    </message>
    <message>
        <source>dir search: find &apos;%1&apos; hit %2 times in %3 files ...</source>
        <translation>目录查找：&apos;%1&apos; 在 %3 个文件中命中 %2 次 ...</translation>
    </message>
    <message>
        <source>please select find dest dir !</source>
        <translation>请选择查找目标目录！</translation>
    </message>
    <message>
        <source>Replace All Dirs</source>
        <translation>在目录中全部替换</translation>
    </message>
    <message>
        <source>Are you sure replace all &quot;%1&quot; to &quot;%2&quot; occurrences in selected dirs ?</source>
        <translation>确定要在所选目录中把所有 &quot;%1&quot; 替换为 &quot;%2&quot; 吗？</translation>
    </message>
    <message>
        <source>No [Drop]</source>
        <translation>否 [放弃]</translation>
    </message>
    <message>
        <source>load dir file in progress
, please wait ...</source>
        <translation>正在加载目录文件
，请稍候 ...</translation>
    </message>
    <message>
        <source>replace finished, walk %1 files, total %2 replace. skip %3 large file, skip %4 error code file !</source>
        <translation>替换完成，遍历 %1 个文件，共替换 %2 处。跳过大文件 %3 个，跳过编码错误文件 %4 个！</translation>
    </message>
    <message>
        <source>The replace stopped at the file that could not be written:
%1</source>
        <translation>替换在无法写入的文件处停止：
%1</translation>
    </message>
    <message>
        <source>left alone: %1: %2</source>
        <translation>未改动：%1：%2</translation>
    </message>
    <message>
        <source>a recovery copy of it waits beside it</source>
        <translation>旁边有等待恢复的副本</translation>
    </message>
    <message>
        <source>it is not writable</source>
        <translation>文件不可写</translation>
    </message>
    <message>
        <source>left alone: %1: its encoding was not recognised</source>
        <translation>未改动：%1：无法识别其编码</translation>
    </message>
    <message>
        <source>its bytes do not come back the same from the encoding %1</source>
        <translation>用编码 %1 重新编码后字节与原文件不一致</translation>
    </message>
    <message>
        <source>the search failed (an invalid regular expression, or a search limit)</source>
        <translation>查找失败（无效的正则表达式或达到查找限制）</translation>
    </message>
    <message>
        <source>not written: %1: %2</source>
        <translation>未写入：%1：%2</translation>
    </message>
    <message>
        <source>no window saved it</source>
        <translation>没有窗口保存它</translation>
    </message>
    <message>
        <source>written: %1: %2 replaced</source>
        <translation>已写入：%1：替换 %2 处</translation>
    </message>
    <message>
        <source>A search in folders is running in another window; start this one when it has ended.</source>
        <translation>另一个窗口正在进行目录查找；请在其结束后再开始。</translation>
    </message>
    <message>
        <source>Open Directory</source>
        <translation>打开目录</translation>
    </message>
    <message>
        <source>FileName Regular Match invalid, please check !</source>
        <translation>文件名正则表达式无效，请检查！</translation>
    </message>
    <message>
        <source>dest dir %1 not exist !</source>
        <translation>目标目录 %1 不存在！</translation>
    </message>
    <message>
        <source>begin find &apos;%1&apos; in dir %2 ...</source>
        <translation>开始在目录 %2 中查找 &apos;%1&apos; ...</translation>
    </message>
    <message>
        <source>%1 min %2 sec</source>
        <translation>%1 分 %2 秒</translation>
    </message>
    <message>
        <source>Time %1 find finished, walk %2 files, total %3 found in %4 file. skip %5 large file, skip %6 error code file !</source>
        <translation>耗时 %1 查找完成，遍历 %2 个文件，在 %4 个文件中共找到 %3 处。跳过大文件 %5 个，跳过编码错误文件 %6 个！</translation>
    </message>
    <message>
        <source>The search failed in %1 file (see the progress log) !</source>
        <translation>有 %1 个文件查找失败（见进度日志）！</translation>
    </message>
    <message>
        <source>the search failed in file %1 (an invalid regular expression, or a search limit)</source>
        <translation>文件 %1 查找失败（无效的正则表达式或达到查找限制）</translation>
    </message>
    <message>
        <source>file %1 found %2 times !</source>
        <translation>文件 %1 找到 %2 处！</translation>
    </message>
    <message>
        <source>skip big file %1, it cannot be opened</source>
        <translation>跳过大文件 %1，无法打开</translation>
    </message>
    <message>
        <source>RegularExpression Error</source>
        <translation>正则表达式错误</translation>
    </message>
    <message>
        <source>%1 at %2</source>
        <translation>%1，位置 %2</translation>
    </message>
    <message>
        <source>Now start finding, please wait ...</source>
        <translation>正在查找，请稍候 ...</translation>
    </message>
    <message>
        <source>found %1 times</source>
        <translation>已找到 %1 次</translation>
    </message>
    <message>
        <source>Now start finding all, please wait ...</source>
        <translation>正在查找全部，请稍候 ...</translation>
    </message>
    <message>
        <source>found %1 times with &apos;%2&apos;</source>
        <translation>&apos;%2&apos; 共找到 %1 次</translation>
    </message>
    <message>
        <source>The results have been output to the file 
%1</source>
        <translation>结果已输出到文件 
%1</translation>
    </message>
    <message>
        <source>Failed to get block content.</source>
        <translation>获取块内容失败。</translation>
    </message>
    <message>
        <source>RegularExpression Error: %1</source>
        <translation>正则表达式错误：%1</translation>
    </message>
    <message>
        <source>Text &apos;%1&apos; not found.</source>
        <translation>未找到文本 &apos;%1&apos;。</translation>
    </message>
    <message>
        <source>Now start replacing all, please wait ...</source>
        <translation>正在全部替换，请稍候 ...</translation>
    </message>
    <message>
        <source>replaced %1 times</source>
        <translation>已替换 %1 次</translation>
    </message>
    <message>
        <source>processed %1/%2 blocks</source>
        <translation>已处理 %1/%2 块</translation>
    </message>
    <message>
        <source>Replace all completed. Total replaced: %1</source>
        <translation>全部替换完成。共替换：%1</translation>
    </message>
</context>
<context>
    <name>SuperBigTextEdit</name>
    <message>
        <source>Find result</source>
        <translation>查找结果</translation>
    </message>
    <message>
        <source>Find result - %1 hit</source>
        <translation>查找结果 - 命中 %1 次</translation>
    </message>
</context>
<context>
    <name>findSets</name>
    <message>
        <source>findSets</source>
        <translation>查找设置</translation>
    </message>
    <message>
        <source>Maximum number of history records:</source>
        <translation>历史记录最大条数：</translation>
    </message>
    <message>
        <source>(5-100)</source>
        <translation>(5-100)</translation>
    </message>
    <message>
        <source>clear history</source>
        <translation>清除历史记录</translation>
    </message>
    <message>
        <source>Find line display mode</source>
        <translation>查找结果行显示方式</translation>
    </message>
    <message>
        <source>Display entire line content(Not recommended)</source>
        <translation>显示整行内容（不推荐）</translation>
    </message>
    <message>
        <source>Display partial content before and after finding the target</source>
        <translation>显示查找目标前后的部分内容</translation>
    </message>
    <message>
        <source>(20-500)</source>
        <translation>(20-500)</translation>
    </message>
    <message>
        <source>Shortcut Key F3/F4 Behavior</source>
        <translation>快捷键 F3/F4 行为</translation>
    </message>
    <message>
        <source>The keywords searched by F3 and F4 are based on the content in the previous query box</source>
        <translation>F3 和 F4 查找的关键字取自上一次查找框中的内容</translation>
    </message>
    <message>
        <source>The keywords searched by F3 and F4 are based on the text selected in the current editing box.</source>
        <translation>F3 和 F4 查找的关键字取自当前编辑框中选中的文本。</translation>
    </message>
    <message>
        <source>Full word matching</source>
        <translation>全词匹配</translation>
    </message>
    <message>
        <source>Case Sensitive</source>
        <translation>区分大小写</translation>
    </message>
    <message>
        <source>Other Find Options</source>
        <translation>其他查找选项</translation>
    </message>
    <message>
        <source>Double clicking or selecting highlight, use full word matching.</source>
        <translation>双击或选中高亮时使用全词匹配。</translation>
    </message>
    <message>
        <source>Double clicking or selecting highlight, ignore case.</source>
        <translation>双击或选中高亮时忽略大小写。</translation>
    </message>
    <message>
        <source>Close Double clicking or selecting highlight</source>
        <translation>关闭双击或选中高亮</translation>
    </message>
    <message>
        <source>Automatically fold search results</source>
        <translation>自动折叠查找结果</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
</context>
</TS>
